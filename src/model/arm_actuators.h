#pragma once
// The six arm actuators of a design, each present or absent. Each present actuator takes one slot
// in its arm; which arm may carry a hand-held weapon is the placement dialogs' concern.

namespace torva {

struct ArmActuators {
  bool RightUpperArm = true;
  bool RightLowerArm = true;
  bool RightHand = true;
  bool LeftUpperArm = true;
  bool LeftLowerArm = true;
  bool LeftHand = true;

  int RightCount() const { return int{RightUpperArm} + int{RightLowerArm} + int{RightHand}; }
  int LeftCount() const { return int{LeftUpperArm} + int{LeftLowerArm} + int{LeftHand}; }
  int Count() const { return RightCount() + LeftCount(); }
  void SetAll(bool present) {
    RightUpperArm = RightLowerArm = RightHand = present;
    LeftUpperArm = LeftLowerArm = LeftHand = present;
  }
  friend bool operator==(const ArmActuators&, const ArmActuators&) = default;
};

}  // namespace torva
