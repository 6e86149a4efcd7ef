#pragma once
// The arm actuator dialog ("ActuatorBox"): the six actuators of a two-legged design switched on
// and off, each click taking effect at once and put back when the design then lacks free slots.
// Taking a hand away removes the hand-held weapon of that arm. There is no Cancel.

#include <optional>

#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;

enum ActuatorControl : int {
  kLeftUpperArmBox = 101,
  kLeftLowerArmBox = 102,
  kLeftHandBox = 103,
  kRightUpperArmBox = 104,
  kRightLowerArmBox = 105,
  kRightHandBox = 106,
  kActuatorOkButton = 107,
};

const DialogTemplate& ActuatorBoxTemplate();

class ActuatorBox : public Window {
 public:
  ActuatorBox(MechEditSession& session, const EditorSettings& settings);

  void OnOpen() override;
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void ShowActuators();

  MechEditSession& session_;
  const EditorSettings& settings_;
};

// Runs the dialog modally over the owner (the edit window) for the session.
void EditArmActuators(Desktop& desktop, WindowId owner, MechEditSession& session,
                      const EditorSettings& settings);

}  // namespace torva
