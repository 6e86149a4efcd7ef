#pragma once
// The undo and redo steps of one edit window. A step is the design as a mech file would store it
// (its 293-byte record) plus the name as typed: small enough to keep many, and exact, since the
// record holds every field a change can touch. The window commits after each of its handlers, so
// a change the rules put back leaves the record as it was and makes no step, and a dialog that
// changes much (the equipment dialog closed with OK) is one step. It knows no window.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/mech_record.h"

namespace torva {

struct MechEditSession;

class EditHistory {
 public:
  // The most steps kept; the oldest go first.
  static constexpr std::size_t kMostSteps = 1000;

  // Starts with the design as it was opened (stored) or made (new): the saved state.
  explicit EditHistory(const MechEditSession& start);

  // After a handler: a new step when the design differs from the current one; the steps that
  // could be redone are dropped. Typing in the name box goes on in one step while nothing else
  // comes between (`typing` says the change came from the name box).
  void Commit(const MechEditSession& session, bool typing = false);
  // The design was written to its file as it stands now.
  void MarkSaved(const MechEditSession& session);

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < steps_.size(); }
  // Puts the previous (next) step into the session: the design fields from the record, the name
  // as typed, the figures evaluated, and Changed set unless that step is the saved state.
  // False when there is none.
  bool Undo(MechEditSession& session);
  bool Redo(MechEditSession& session);

 private:
  struct Step {
    RecordBytes3 Record;
    std::string Name;
    bool operator==(const Step&) const = default;
  };
  static Step StepOf(const MechEditSession& session);
  void Apply(MechEditSession& session) const;

  std::vector<Step> steps_;
  std::size_t current_ = 0;
  std::optional<std::size_t> saved_ = 0;  // none once the saved step has been dropped
  bool typing_ = false;
};

}  // namespace torva
