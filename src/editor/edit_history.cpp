#include "editor/edit_history.h"

#include "files/design_record.h"
#include "model/mech_edit_session.h"

namespace torva {

EditHistory::EditHistory(const MechEditSession& start) { steps_.push_back(StepOf(start)); }

EditHistory::Step EditHistory::StepOf(const MechEditSession& session) {
  return {EncodeRecord(BuildRecord(session)), session.MechName};
}

void EditHistory::Commit(const MechEditSession& session, bool typing) {
  Step now = StepOf(session);
  if (now == steps_[current_]) return;
  steps_.resize(current_ + 1);
  if (saved_ && *saved_ > current_) saved_.reset();
  // A run of typing is one step: the name goes on changing in the step the run began.
  if (typing && typing_ && current_ > 0) {
    steps_[current_] = std::move(now);
    if (saved_ == current_) saved_.reset();
    return;
  }
  typing_ = typing;
  steps_.push_back(std::move(now));
  ++current_;
  if (steps_.size() > kMostSteps) {
    steps_.erase(steps_.begin());
    --current_;
    if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
  }
}

void EditHistory::MarkSaved(const MechEditSession& session) {
  Commit(session);
  typing_ = false;
  saved_ = current_;
}

bool EditHistory::Undo(MechEditSession& session) {
  if (!CanUndo()) return false;
  typing_ = false;
  --current_;
  Apply(session);
  return true;
}

bool EditHistory::Redo(MechEditSession& session) {
  if (!CanRedo()) return false;
  typing_ = false;
  ++current_;
  Apply(session);
  return true;
}

void EditHistory::Apply(MechEditSession& session) const {
  const Step& step = steps_[current_];
  ApplyRecord(session, DecodeRecord3(step.Record));
  // The record holds the name in the file's code page; the step keeps it as typed.
  session.MechName = step.Name;
  session.Changed = saved_ != current_;
}

}  // namespace torva
