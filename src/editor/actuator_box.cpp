/*
 * Shows the six arm actuators as check boxes and writes each click straight into the session.
 * OnCommand finds the clicked box in kLines, changes the actuator and lets RefreshDesign decide
 * whether the design still fits; if not, box and actuator go back to absent. Since clicks take
 * effect at once, OK only closes the dialog and refreshes the design.
 */
#include "editor/actuator_box.h"

#include "editor/control_colors.h"
#include "model/hand_weapon.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"

namespace torva {
namespace {

// Each box and the actuator it stands for.
struct ActuatorBoxLine {
  int Id;
  // A pointer to member lets one loop fill the boxes and one loop handle the clicks for all six
  // actuators.
  bool ArmActuators::*Actuator;
  const char* HandLocation;  // the arm whose hand-held weapon goes with the hand; null otherwise
};
// A new box needs a line here as well as in the template: without it the box is neither filled on
// opening nor handled when clicked.
constexpr ActuatorBoxLine kLines[] = {
    {kLeftUpperArmBox, &ArmActuators::LeftUpperArm, nullptr},
    {kLeftLowerArmBox, &ArmActuators::LeftLowerArm, nullptr},
    {kLeftHandBox, &ArmActuators::LeftHand, "LA"},
    {kRightUpperArmBox, &ArmActuators::RightUpperArm, nullptr},
    {kRightLowerArmBox, &ArmActuators::RightLowerArm, nullptr},
    {kRightHandBox, &ArmActuators::RightHand, "RA"},
};

}  // namespace

const DialogTemplate& ActuatorBoxTemplate() {
  using K = ControlKind;
  // Built on the first call and shared from then on, so the returned reference stays valid.
  static const DialogTemplate layout{
      .Name = "ActuatorBox",
      .Caption = "Mech Actuators",
      .Width = 160,
      .Height = 84,
      .Face = FontFace::System,
      .FontPoints = 8,
      .Flags = WindowFlags::None,
      // Every click has already taken effect: Escape and the close box end the dialog as OK does.
      .CancelId = kActuatorOkButton,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label, "Left Arm", {9, 4, 60, 10}},
          {kNoControl, K::Label, "Right Arm", {92, 4, 60, 10}},
          {kLeftUpperArmBox, K::CheckBox, "Upper Arm", {5, 18, 70, 10}},
          {kLeftLowerArmBox, K::CheckBox, "Lower Arm", {5, 29, 70, 10}},
          {kLeftHandBox, K::CheckBox, "Hand", {5, 40, 70, 10}},
          {kRightUpperArmBox, K::CheckBox, "Upper Arm", {88, 18, 70, 10}},
          {kRightLowerArmBox, K::CheckBox, "Lower Arm", {88, 29, 70, 10}},
          {kRightHandBox, K::CheckBox, "Hand", {88, 40, 70, 10}},
          {kActuatorOkButton, K::Button, "&OK", {85, 64, 40, 14}, ControlFlags::Default},
      }};
  return layout;
}

// Session and settings are kept by reference and must outlive the box.
ActuatorBox::ActuatorBox(MechEditSession& session, const EditorSettings& settings,
                         std::function<void()> designChanged)
    : Window(ActuatorBoxTemplate()),
      session_(session),
      settings_(settings),
      designChanged_(std::move(designChanged)) {}

void ActuatorBox::Changed() {
  // The callback defaults to empty, and calling an empty std::function would throw.
  if (designChanged_) designChanged_();
}

void ActuatorBox::ShowActuators() {
  for (const ActuatorBoxLine& line : kLines) SetCheck(line.Id, session_.Actuators.*line.Actuator ? 1 : 0);
}

void ActuatorBox::OnOpen() { ShowActuators(); }

void ActuatorBox::OnCommand(int id) {
  if (id == kActuatorOkButton) {
    EndDialog(1);
    RefreshDesign(session_, true);
    return;
  }
  for (const ActuatorBoxLine& line : kLines) {
    if (line.Id != id) continue;
    const bool present = IsChecked(id);
    if (!present && line.HandLocation != nullptr) {
      // The weapon goes before its hand does, so that the refresh below sees the design without
      // both. A negative result means that the arm holds none. Checking the hand again later does
      // not bring the weapon back.
      const int weapon = FindHandWeapon(line.HandLocation, session_);
      if (weapon >= 0) session_.IE.Delete(weapon);
    }
    // Set before the refresh because RefreshDesign judges the session as it stands, with the new
    // actuator in it.
    session_.Actuators.*line.Actuator = present;
    if (RefreshDesign(session_, true)) {
      Changed();
      return;
    }
    // No free slot for it: the box unchecks itself and the actuator stays absent.
    SetCheck(id, 0);
    session_.Actuators.*line.Actuator = false;
    // The refresh above ran with the rejected actuator still set, so the design is evaluated again
    // without it. Checking Right Hand with no slot free thus ends with the box clear, RightHand
    // false and a fresh evaluation.
    RefreshDesign(session_, true);
    // Reported for a rejected click too, so the window behind shows the design after the second
    // refresh.
    Changed();
    return;
  }
}

// Reads the scheme from the settings on each call rather than keeping a copy.
std::optional<ControlColors> ActuatorBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

void EditArmActuators(Desktop& desktop, WindowId owner, MechEditSession& session,
                      const EditorSettings& settings, std::function<void()> designChanged) {
  // The box lives on this stack frame, which works because the dialog runs modally within the
  // call.
  ActuatorBox box(session, settings, std::move(designChanged));
  desktop.RunModal(box, owner);
}

}  // namespace torva
