#pragma once
// The arm actuator dialog ("ActuatorBox"): the six actuators of a two-legged design switched on
// and off, each click taking effect at once and put back when the design then lacks free slots.
// Taking a hand away removes the hand-held weapon of that arm. There is no Cancel.

#include <functional>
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
  // `designChanged` runs after each click that changed the design, so that the edit window
  // behind the dialog shows it at once.
  ActuatorBox(MechEditSession& session, const EditorSettings& settings,
              std::function<void()> designChanged = {});

  void OnOpen() override;
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void ShowActuators();

  void Changed();

  MechEditSession& session_;
  const EditorSettings& settings_;
  std::function<void()> designChanged_;
};

// Runs the dialog modally over the owner (the edit window) for the session.
void EditArmActuators(Desktop& desktop, WindowId owner, MechEditSession& session,
                      const EditorSettings& settings, std::function<void()> designChanged = {});

}  // namespace torva
