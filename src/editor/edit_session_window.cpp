/*
 * Runs the window in which one design is edited. A handler passes the user's input to an edit
 * function of the model, shows the message that comes back and redraws from the session, while a
 * CommitAfter guard records the undo step as the handler ends. OnOpen creates the session and
 * starts the history last; input handlers return early while there is no session. SessionWindows
 * keeps the list of windows and supplies the desktop, the settings and the current mech file.
 */
#include "editor/edit_session_window.h"

#include <algorithm>
#include <cstdio>

#include "editor/actuator_box.h"
#include "editor/advanced_box.h"
#include "editor/control_colors.h"
#include "editor/edit_history.h"
#include "editor/equipment_box.h"
#include "editor/session_windows.h"
#include "files/mech_file_operations.h"
#include "model/design_figures.h"
#include "model/design_edits.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "model/type_choices.h"
#include "platform/desktop.h"

namespace torva {
namespace {

constexpr const char* kLowMemoryText = "Not enough memory to create a new mech.";
constexpr const char* kLowMemoryCaption = "Low on memory.";

// The spins of the seven armour values, in the order of ArmorPart.
struct ArmorSpin {
  int Id;
  ArmorPart Part;
};
// OnSpin searches this table, so an armour spin without an entry here would do nothing. One entry
// serves both sides of a left/right pair.
constexpr ArmorSpin kArmorSpins[] = {
    {kHeadArmorSpin, ArmorPart::Head},
    {kCenterTorsoArmorSpin, ArmorPart::CenterTorso},
    {kCenterTorsoRearArmorSpin, ArmorPart::CenterTorsoRear},
    {kSideTorsoArmorSpin, ArmorPart::RLTorso},
    {kSideTorsoRearArmorSpin, ArmorPart::RLTorsoRear},
    {kArmArmorSpin, ArmorPart::RLArm},
    {kLegArmorSpin, ArmorPart::RLLeg},
};

MessageIcon IconOf(NoticeIcon icon) {
  switch (icon) {
    case NoticeIcon::Error: return MessageIcon::Error;
    case NoticeIcon::Question: return MessageIcon::Question;
    case NoticeIcon::Information: return MessageIcon::Information;
    case NoticeIcon::Warning: return MessageIcon::Exclamation;
  }
  // Reached only by a value outside the enumeration, since the switch returns for each icon it
  // lists.
  return MessageIcon::Error;
}

// An empty text counts as blank too, because all_of is true for an empty range. Only the space
// character is skipped; a tab makes a name.
bool BlankOnly(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

// A design "Scout" in the file "a" gives "Scout - Mech Edit Session from a"; a blank name leaves
// out the first part and the dash.
std::string EditCaption(const std::string& mechFile, const std::string& designName) {
  const std::string caption = "Mech Edit Session from " + mechFile;
  return BlankOnly(designName) ? caption : designName + " - " + caption;
}

// Reads the name box and not the session, so it works without a session as well.
std::string EditSessionWindow::DesignTitle() const {
  const std::string name = Text(kNameBox);
  return BlankOnly(name) ? kUnnamedCaption : name;
}

void EditSessionWindow::UpdateCaption() {
  // A minimized window carries just the design's name; the file name comes back when
  // OnShowStateChanged runs on restoring.
  if (GetShowState() == ShowState::Minimized) {
    SetCaption(DesignTitle());
  } else {
    SetCaption(EditCaption(windows_.CurrentMechFile(), Text(kNameBox)));
  }
}

void EditSessionWindow::RestoreAndActivate() {
  if (GetShowState() == ShowState::Minimized) {
    SetShowState(ShowState::Normal);
    // Called by hand after the state is set, so that the caption returns to its long form and
    // windows_ is told of the change.
    OnShowStateChanged(ShowState::Normal);
    return;
  }
  windows_.ActivateSessionWindow(*this);
}

// The key matters only for a stored design: OnOpen reads it when the kind is not New. Session and
// history stay empty until the window opens.
EditSessionWindow::EditSessionWindow(SessionWindows& windows, SessionKind kind, NameKey designKey)
    : Window(EditBoxTemplate()), windows_(windows), kind_(kind), designKey_(designKey) {}

// Defined here, where EditHistory is a complete type, as a unique_ptr member needs in order to
// delete it.
EditSessionWindow::~EditSessionWindow() = default;

// After this the window may still receive events: the input handlers and the commit guard test for
// a null session and do nothing.
void EditSessionWindow::ReleaseSession() {
  history_.reset();
  session_.reset();
}

// Commits when the handler ends, whichever way it returns; a handler that closed the window
// leaves no session to commit.
class EditSessionWindow::CommitAfter {
 public:
  explicit CommitAfter(EditSessionWindow& window, bool typing = false) : window_(window), typing_(typing) {}
  CommitAfter(const CommitAfter&) = delete;
  CommitAfter& operator=(const CommitAfter&) = delete;
  ~CommitAfter() {
    if (window_.session_ == nullptr || window_.history_ == nullptr) return;
    // Taken before the commit to compare with afterwards. The first change to a fresh design turns
    // CanUndo from false to true and calls ListChanged; a second change leaves it true and makes
    // no call.
    const bool couldUndo = window_.CanUndo(), couldRedo = window_.CanRedo();
    window_.history_->Commit(*window_.session_, typing_);
    // Mech > Undo and Redo are offered while there is a step to go to: the main menu follows.
    if (window_.CanUndo() != couldUndo || window_.CanRedo() != couldRedo) window_.windows_.ListChanged();
  }

 private:
  // Read in the destructor, after the handler's body, so the window object must still exist then
  // even if its session is gone.
  EditSessionWindow& window_;
  bool typing_;
};

// Needs no commit guard, since the history moves its own position. Testing history_ is enough
// before session_ is used: a history is started only for an existing session, and ReleaseSession
// drops both.
void EditSessionWindow::Undo() {
  if (history_ != nullptr && history_->Undo(*session_)) ShowStep();
}

void EditSessionWindow::Redo() {
  if (history_ != nullptr && history_->Redo(*session_)) ShowStep();
}

bool EditSessionWindow::CanUndo() const { return history_ != nullptr && history_->CanUndo(); }
bool EditSessionWindow::CanRedo() const { return history_ != nullptr && history_->CanRedo(); }

void EditSessionWindow::DesignSaved() {
  // MarkSaved commits first, so a difference not yet recorded becomes a step of its own before
  // that step is marked as the saved one.
  if (history_ != nullptr) history_->MarkSaved(*session_);
}

void EditSessionWindow::StartHistory() {
  if (session_ != nullptr) history_ = std::make_unique<EditHistory>(*session_);
}

// A step is a design the window showed before: every box is rebuilt from it.
void EditSessionWindow::ShowStep() {
  SetText(kNameBox, session_->MechName);
  ShowMechType();
  // Drawn without the slot check of ShowDesignIfSound, because a step may be a stored design that
  // was opened with too many slots used and its figures must still replace the ones on screen.
  DisplayDesign();
  UpdateCaption();
  windows_.ListChanged();
}

// The window's set-up: on the list first, so that a window that gives up takes itself off again.
void EditSessionWindow::OnOpen() {
  windows_.AddSessionWindow(*this);
  session_ = CreateSession(Id());
  // The window is already on the list here, so it must be taken off before it is destroyed, or the
  // list would keep a window that has gone.
  if (session_ == nullptr) {
    MessageBoxRequest box;
    box.Text = kLowMemoryText;
    box.Caption = kLowMemoryCaption;
    box.Icon = MessageIcon::Error;
    windows_.GetDesktop().ShowMessageBox(box);
    windows_.RemoveSessionWindow(*this);
    Destroy();
    return;
  }
  const CascadePosition at = windows_.TakeCascadePosition();
  Move(at.X, at.Y);
  windows_.ActivateSessionWindow(*this);

  SetLimit(kNameBox, kMaxMechNameLength);
  ClearItems(kMechTypeList);
  // Added in type order, so a line number is the type number. ShowMechType selects by it and
  // OnSelectionChanged reads it back without a lookup.
  for (int type = 0; type < kMechTypes; ++type) AddItem(kMechTypeList, std::string(MechTypeLongName(type)));

  const std::string& mechFile = windows_.CurrentMechFile();
  if (kind_ == SessionKind::New) {
    SetDefaults(*session_);
    session_->FileName = mechFile;
    // Comes after SetDefaults so that the defaults cannot overwrite what the type sets.
    ApplyMechType(*session_, ClanMech);
  } else {
    // Load takes no key argument, so the wanted design is named in the session and this must be
    // set before the call.
    session_->RequestedName = std::string(designKey_.view());
    const LoadResult loaded = Load(windows_.GetDesktop(), Id(), *session_, mechFile);
    // Only this result gives up; any other goes on to show the window.
    if (loaded == LoadResult::Damaged) {
      // The message said why; a design that cannot be read right is not shown at all.
      windows_.RemoveSessionWindow(*this);
      Destroy();
      session_.reset();
      return;
    }
    SetText(kNameBox, session_->MechName);
  }
  ShowMechType();
  UpdateCaption();
  RefreshDesign(*session_, false);
  // A stored design that already breaks the slot rule is shown too, so the user sees what to mend.
  DisplayDesign();
  // Started after the type and the refresh, so the first step is the design as shown and opening
  // cannot be undone. Until now the commit guard finds no history and records nothing, even if
  // filling the boxes raised events.
  StartHistory();
  windows_.ListChanged();
}

void EditSessionWindow::ShowMechType() {
  const MechEditSession& s = *session_;
  // The armour kinds, rules levels and visible options depend on the session, so both lists are
  // emptied and refilled before their selections are set. Hiding a box does not change its check
  // mark; ShowOptionBoxes does that.
  const TypeChoices choices = ChoicesFor(s);
  Select(kMechTypeList, s.MechType);

  ClearItems(kArmorTypeList);
  for (std::string_view kind : choices.ArmorKinds) AddItem(kArmorTypeList, std::string(kind));
  Select(kArmorTypeList, choices.ArmorSelection);
  ClearItems(kRulesLevelList);
  for (std::string_view level : choices.RulesLevels) AddItem(kRulesLevelList, std::string(level));
  Select(kRulesLevelList, choices.RulesLevelSelection);

  Show(kTSMBox, choices.ShowTSM);
  Show(kEndoSteelBox, choices.ShowEndoSteel);
  Show(kXLEngineBox, choices.ShowXLEngine);
  Show(kMASCBox, choices.ShowMASC);
  Show(kDoubleHeatSinksBox, choices.ShowDoubleHeatSinks);
  Show(kArmActuatorsButton, choices.ShowArmActuators);
}

namespace {

// The value fields of the window and the figure each shows, in the order they are written.
struct FigureField {
  int Control;
  std::string DesignFigures::*Figure;
};
// The bare numbers are ids of value fields in EditBoxTemplate, and a new entry needs a field with
// the same id there.
constexpr FigureField kFigureFields[] = {
    {kTonnageField, &DesignFigures::MechTonnage},
    {202, &DesignFigures::StructureWeight},
    {kWalkingField, &DesignFigures::WalkingMP},
    {kRunningField, &DesignFigures::RunningMP},
    {kJumpingField, &DesignFigures::JumpingMP},
    {206, &DesignFigures::EngineWeight},
    {207, &DesignFigures::GyroAndCockpit},
    {kMASCTonsField, &DesignFigures::MASCTons},
    {kHeatSinksField, &DesignFigures::NumHeatSinks},
    {210, &DesignFigures::HeatSinkTons},
    {211, &DesignFigures::HeatDissipation},
    {212, &DesignFigures::ArmorHead},
    {213, &DesignFigures::ArmorCenterTorso},
    {214, &DesignFigures::ArmorCenterTorsoRear},
    {215, &DesignFigures::ArmorRLTorso},
    {216, &DesignFigures::ArmorRLTorsoRear},
    {217, &DesignFigures::ArmorRLArm},
    {218, &DesignFigures::ArmorRLLeg},
    {kTotalArmorField, &DesignFigures::ArmorTotalPoints},
    {220, &DesignFigures::ArmorTons},
    {kActualTonnageField, &DesignFigures::TotalTons},
    {kCritsLeftField, &DesignFigures::CritsLeft},
    {kCritsUsedField, &DesignFigures::CritsUsed},
    {224, &DesignFigures::SlotsHead},
    {225, &DesignFigures::SlotsCenterTorso},
    {226, &DesignFigures::SlotsTorsos},
    {227, &DesignFigures::SlotsArms},
    {228, &DesignFigures::SlotsLegs},
    {kTonnageLeftField, &DesignFigures::TonnageLeft},
};

}  // namespace

void EditSessionWindow::DisplayDesign() {
  const MechEditSession& s = *session_;
  // Computed once, so all fields agree with each other. Check boxes and the MASC list are not
  // strings of this set and follow separately.
  const DesignFigures figures = DesignFiguresOf(s);
  for (const FigureField& field : kFigureFields) SetText(field.Control, figures.*field.Figure);
  ShowOptionBoxes();
  ShowMASCLocations();
}

void EditSessionWindow::ShowOptionBoxes() {
  const MechEditSession& s = *session_;
  SetCheck(kXLEngineBox, s.XLEngine ? 1 : 0);
  SetCheck(kEndoSteelBox, s.EndoSteel ? 1 : 0);
  SetCheck(kDoubleHeatSinksBox, s.DoubleHeatSinks ? 1 : 0);
  SetCheck(kTSMBox, s.TSM ? 1 : 0);
  SetCheck(kMASCBox, s.MASC ? 1 : 0);
}

// The list offers the locations the last evaluation found room in and selects where the MASC is.
void EditSessionWindow::ShowMASCLocations() {
  const MechEditSession& s = *session_;
  Show(kMASCLocationList, s.MASC);
  const LocationCodeList& offers = s.Totals.MASCOffers;
  // The list is rebuilt only when its count or one of its texts differs, so an unchanged list is
  // not cleared under the user. Equal counts are checked first, which keeps the index valid on
  // both sides of the loop.
  bool same = ItemCount(kMASCLocationList) == offers.Count;
  for (int i = 0; same && i < offers.Count; ++i)
    same = ItemText(kMASCLocationList, i) == offers.Codes[static_cast<std::size_t>(i)].view();
  if (!same) {
    ClearItems(kMASCLocationList);
    for (const LocationCode& code : offers) AddItem(kMASCLocationList, std::string(code.view()));
  }
  // Selected again even if the texts stayed the same, since the location may have changed; without
  // MASC the selection is cleared.
  Select(kMASCLocationList, s.MASC ? FindItem(kMASCLocationList, s.MASCLocation.view()) : -1);
}

void EditSessionWindow::OpenEquipmentDialog() {
  EquipmentBoxHooks hooks;
  // Runs while the dialog is still open, so the window behind follows each reported change. It
  // captures this window, which must therefore outlive the dialog.
  hooks.DesignChanged = [this] { ShowDesignIfSound(); };
  hooks.Preview = windows_.Preview();
  // The qualifier is needed: inside the class the bare name finds this member function and hides
  // the free one.
  torva::OpenEquipmentDialog(windows_.GetDesktop(), Id(), *session_, windows_.Settings(), std::move(hooks));
  // Draws once more from what the dialog left in the session, whatever the hook showed in between.
  ShowDesignIfSound();
}

void EditSessionWindow::Tell(const EditOutcome& outcome) {
  if (!outcome.Message) return;
  MessageBoxRequest box;
  box.Owner = Id();
  box.Text = std::string(outcome.Message->Text);
  box.Caption = std::string(outcome.Message->Caption);
  box.Icon = IconOf(outcome.Message->Icon);
  windows_.GetDesktop().ShowMessageBox(box);
}

void EditSessionWindow::ShowOutcome(const EditOutcome& outcome) {
  // The message comes before the redraw, so the old figures stay on screen until the user has
  // answered it.
  Tell(outcome);
  ShowDesignIfSound();
}

void EditSessionWindow::ShowDesignIfSound() {
  // Zero still counts as sound: a design that fills its slots exactly is drawn in full, while at
  // -1 only the check boxes are refreshed.
  if (session_->Totals.CritsLeft >= 0) {
    DisplayDesign();
    return;
  }
  // The figures stay those of the last design that kept the slot rule; a clicked box still shows
  // what the design holds.
  ShowOptionBoxes();
}

void EditSessionWindow::OnScroll(int id, ScrollAction action, int) {
  if (session_ == nullptr) return;
  // It must be a named variable: an unnamed guard would be destroyed at the end of this statement
  // and commit before the edit.
  const CommitAfter commit(*this);
  // Only single-line steps count as a click on a spin; an ignored action leaves the design alone,
  // so the guard finds nothing to record.
  if (action != ScrollAction::LineUp && action != ScrollAction::LineDown) return;
  OnSpin(id, action == ScrollAction::LineUp);
}

void EditSessionWindow::OnSpin(int id, bool up) {
  MechEditSession& s = *session_;
  switch (id) {
    case kTonnageSpin: ShowOutcome(up ? RaiseTonnage(s) : LowerTonnage(s)); return;
    case kWalkingSpin: ShowOutcome(up ? RaiseWalkingMP(s) : LowerWalkingMP(s)); return;
    case kHeatSinkSpin: ShowOutcome(up ? RaiseHeatSinks(s) : LowerHeatSinks(s)); return;
    default: break;
  }
  // Only ids that are none of the three spins above get here; one that matches no entry is
  // ignored.
  for (const ArmorSpin& spin : kArmorSpins) {
    if (spin.Id != id) continue;
    ShowOutcome(up ? RaiseArmor(s, spin.Part) : LowerArmor(s, spin.Part));
    return;
  }
}

void EditSessionWindow::OnOptionBox(int id) {
  MechEditSession& s = *session_;
  // The wish is taken from the box, but the session decides. After a refusal both paths of
  // ShowDesignIfSound reset the box to what the session holds.
  const bool on = IsChecked(id);
  switch (id) {
    case kEndoSteelBox: ShowOutcome(SetEndoSteel(s, on)); return;
    case kXLEngineBox: ShowOutcome(SetXLEngine(s, on)); return;
    case kDoubleHeatSinksBox: ShowOutcome(SetDoubleHeatSinks(s, on)); return;
    case kMASCBox: ShowOutcome(SetMASC(s, on)); return;
    case kTSMBox: ShowOutcome(SetTSM(s, on)); return;
    default: return;
  }
}

void EditSessionWindow::OnCommand(int id) {
  if (session_ == nullptr) return;
  // One guard spans the whole command, including a dialog it opens, so however many edits are made
  // there they become a single undo step.
  const CommitAfter commit(*this);
  switch (id) {
    case kEndoSteelBox:
    case kXLEngineBox:
    case kDoubleHeatSinksBox:
    case kMASCBox:
    case kTSMBox:
      OnOptionBox(id);
      return;
    case kEquipmentButton:
      OpenEquipmentDialog();
      return;
    case kAdvancedRatiosButton:
      ShowAdvancedInformation(windows_.GetDesktop(), Id(), *session_, windows_.Settings());
      return;
    case kMaxArmorButton:
      ShowOutcome(MaximizeArmor(*session_));
      return;
    case kArmActuatorsButton:
      // Each click shows in this window at once, as every other change does.
      EditArmActuators(windows_.GetDesktop(), Id(), *session_, windows_.Settings(),
                       [this] { ShowDesignIfSound(); });
      ShowDesignIfSound();
      return;
    default:
      return;
  }
}

void EditSessionWindow::OnSelectionChanged(int id) {
  if (session_ == nullptr) return;
  const CommitAfter commit(*this);
  MechEditSession& s = *session_;
  switch (id) {
    case kMechTypeList: {
      const int type = Selected(kMechTypeList);
      // Without a selected line there is no type to change to.
      if (type < 0) return;
      const EditOutcome outcome = ChangeMechType(s, type);
      Tell(outcome);
      // After a refusal or an undo this selects the previous type again.
      ShowMechType();
      ShowDesignIfSound();
      return;
    }
    case kArmorTypeList: {
      const int kind = Selected(kArmorTypeList);
      if (kind < 0) return;
      const EditOutcome outcome = SetArmorKind(s, kind);
      // A refused kind is still selected in the list, so the selection is put back to the one the
      // session holds.
      if (!outcome.Accepted) Select(kArmorTypeList, ChoicesFor(s).ArmorSelection);
      ShowOutcome(outcome);
      return;
    }
    case kRulesLevelList: {
      // Read from the entry's text and not its line number, because the levels offered depend on
      // the design and a line does not always mean the same level.
      const int level = RulesLevelOfEntry(Text(kRulesLevelList));
      const EditOutcome outcome = SetRulesLevel(s, level);
      Tell(outcome);
      ShowMechType();
      return;
    }
    case kMASCLocationList: {
      const std::string code = Text(kMASCLocationList);
      // An empty text means that no location is picked, and the design stays as it is.
      if (code.empty()) return;
      ShowOutcome(ChooseMASCLocation(s, code));
      return;
    }
    default:
      return;
  }
}

void EditSessionWindow::OnTextChanged(int id) {
  if (id != kNameBox || session_ == nullptr) return;
  // The typing flag joins a run of changes: entering three letters in a row makes one step, and a
  // single undo takes back all three.
  const CommitAfter commit(*this, /*typing=*/true);
  // The name box is the design's name: saving, printing and the captions read it.
  session_->MechName = Text(kNameBox);
  UpdateCaption();
  windows_.ListChanged();
}

void EditSessionWindow::OnFocus(int id) {
  if (id != kMASCLocationList || session_ == nullptr) return;
  // Evaluated again as the list gets the focus, so the locations offered come from the design as
  // it stands now.
  Evaluate(*session_);
  ShowMASCLocations();
}

void EditSessionWindow::OnActivate() { windows_.ActivateSessionWindow(*this); }

// Closing is left to SessionWindows, which keeps the list this window is on.
void EditSessionWindow::OnCloseRequest() { windows_.CloseSession(*this); }

void EditSessionWindow::OnShowStateChanged(ShowState state) {
  switch (state) {
    case ShowState::Minimized:
    case ShowState::Normal:
      UpdateCaption();
      windows_.ShowStateChanged(*this);
      return;
    case ShowState::Maximized:
      // The window has no maximised form.
      SetShowState(ShowState::Normal);
      return;
  }
}

std::optional<ControlColors> EditSessionWindow::ColorsFor(ColorTarget target, int id) const {
  // The scheme is read from the settings at each request, so a changed setting applies the next
  // time a control asks for its colours.
  return ColorsForScheme(windows_.Settings().ColorScheme(), target, id);
}

}  // namespace torva
