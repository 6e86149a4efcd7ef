#pragma once
// The edit-session window ("EditBox"): one design at a glance, and every change that is not about
// installed equipment (tonnage, movement, heat sinks, armour, type, rules level, structural
// options), each applied through the design edits of the model and shown when the design keeps the
// slot rule. It owns its MechEditSession; the list of open windows is session_windows.h's.

#include <memory>
#include <optional>
#include <string>

#include "files/name_key.h"
#include "platform/window.h"

namespace torva {

class EditHistory;
struct EditOutcome;
struct MechEditSession;
class SessionWindows;
enum class SessionKind : std::int16_t;

// Control ids of the window.
enum EditControl : int {
  kEndoSteelBox = 102,
  kRulesLevelList = 103,
  kTonnageSpin = 105,
  kNameBox = 106,
  kMechTypeList = 107,
  kWalkingSpin = 109,
  kXLEngineBox = 110,
  kDoubleHeatSinksBox = 111,
  kHeatSinkSpin = 112,
  kHeadArmorSpin = 113,
  kCenterTorsoArmorSpin = 114,
  kCenterTorsoRearArmorSpin = 115,
  kSideTorsoArmorSpin = 116,
  kSideTorsoRearArmorSpin = 117,
  kArmArmorSpin = 118,
  kLegArmorSpin = 119,
  kArmorTypeList = 120,
  kMASCBox = 121,
  kArmActuatorsButton = 122,
  kMASCLocationList = 125,
  kEquipmentButton = 126,
  kAdvancedRatiosButton = 127,
  kMaxArmorButton = 128,
  kTSMBox = 129,
  kTonnageField = 201,
  kWalkingField = 203,
  kRunningField = 204,
  kJumpingField = 205,
  kMASCTonsField = 208,
  kHeatSinksField = 209,
  kTotalArmorField = 219,
  kActualTonnageField = 221,
  kCritsLeftField = 222,
  kCritsUsedField = 223,
  kTonnageLeftField = 229,
};

inline constexpr const char* kUnnamedCaption = "Unnamed";

// The layout, drawn for 10 points; every EditWindowSize builds it at its own font size.
const DialogTemplate& EditBoxTemplate();

// "Mech Edit Session from %s"; with a design name in front when the design has one, so that
// windows of several designs can be told apart.
std::string EditCaption(const std::string& mechFile, const std::string& designName = {});

class EditSessionWindow : public Window {
 public:
  EditSessionWindow(SessionWindows& windows, SessionKind kind, NameKey designKey);
  ~EditSessionWindow() override;

  // The design; valid while the window is open.
  MechEditSession& Session() { return *session_; }
  const MechEditSession& Session() const { return *session_; }
  bool HasSession() const { return session_ != nullptr; }
  // Whether the window is the ActiveSession (its caption is drawn active).
  bool IsActiveSession() const { return active_; }
  // The name in the name box, or "Unnamed" when it is empty or blanks only.
  std::string DesignTitle() const;
  // Window menu: a minimised window is restored; the window becomes the active one in front.
  void RestoreAndActivate();

  // Writes every figure of the design into the window and sets the option boxes and the MASC
  // location list from it.
  void DisplayDesign();
  // Rebuilds what depends on the type and rules level: the type, armour and technology lists,
  // which option boxes are shown, and the arm actuator button.
  void ShowMechType();
  // The equipment dialog opened by "&Equipment...", modal over this window, which shows each
  // change of the design as the dialog makes it.
  void OpenEquipmentDialog();

  // Mech > Undo and Redo: the design steps back (or forward again) by one accepted change and is
  // shown as it stood then; back at the state last saved (or opened) it counts as unchanged.
  // Nothing when there is no step to go to.
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  // The design was saved as it stands: undoing back to here clears the changed mark.
  void DesignSaved();
  // The undo steps start afresh at the design as it stands, its saved state (as after opening).
  void StartHistory();

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnSelectionChanged(int id) override;
  void OnTextChanged(int id) override;
  void OnScroll(int id, ScrollAction action, int position) override;
  void OnFocus(int id) override;
  void OnActivate() override;
  void OnCloseRequest() override;
  void OnShowStateChanged(ShowState state) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  friend class SessionWindows;

  // Shows the outcome's message, then the design when it keeps the slot rule.
  void ShowOutcome(const EditOutcome& outcome);
  void Tell(const EditOutcome& outcome);
  void ShowDesignIfSound();
  void ShowOptionBoxes();
  void ShowMASCLocations();
  void OnOptionBox(int id);
  void OnSpin(int id, bool up);
  void SetActiveMark(bool active) { active_ = active; }
  void ReleaseSession();
  // After a handler: the change it made, if any, becomes an undo step.
  class CommitAfter;
  void ShowStep();
  // The caption for the window's state: the design's title when minimised, else EditCaption.
  void UpdateCaption();

  SessionWindows& windows_;
  SessionKind kind_;
  NameKey designKey_;
  std::unique_ptr<MechEditSession> session_;
  std::unique_ptr<EditHistory> history_;
  bool active_ = false;
};

}  // namespace torva
