// The arm actuator dialog: each box shows and switches its actuator at once, a hand taken away
// takes its arm's hand-held weapon with it, and an actuator with no free slot unchecks itself.

#include <gtest/gtest.h>

#include "../support/template_contents.h"
#include "edit_window_fixture.h"
#include "editor/actuator_box.h"

namespace torva::testing {
namespace {

// Drives the arm actuator dialog on a scripted desktop and checks both the dialog and the edit
// window behind it. InDialog queues the script before it presses the window's button, because that
// press opens the dialog. It also checks caption and owner and presses OK itself, so a script must
// leave the dialog open. The tests prepare a design with NewWindow, click boxes inside the script
// and read the session once InDialog returns.
class ActuatorBoxTest : public EditWindowTest {
 protected:
  // Opens the dialog from the window, runs `script` in it, and ends it with OK.
  void InDialog(EditSessionWindow& window, const std::function<void(Driver&)>& script) {
    desktop_.ExpectDialog("ActuatorBox", [&](Driver& box) {
      EXPECT_EQ(box.Target().Caption(), "Mech Actuators");
      EXPECT_EQ(desktop_.OwnerOf(box.Target()), window.Id());
      script(box);
      box.Press(kActuatorOkButton);
    });
    Use(window).Press(kArmActuatorsButton);
  }
};

TEST_F(ActuatorBoxTest, TheLayoutHoldsTheSixBoxesAndOkWithoutCancel) {
  using K = ControlKind;
  const DialogTemplate& layout = ActuatorBoxTemplate();
  EXPECT_EQ(layout.Caption, "Mech Actuators");
  EXPECT_EQ(LabelsOf(layout), (std::vector<std::string>{"Left Arm", "Right Arm"}));
  EXPECT_EQ(ControlsOf(layout), (std::vector<ControlLine>{{101, K::CheckBox, "Upper Arm"},
                                                          {102, K::CheckBox, "Lower Arm"},
                                                          {103, K::CheckBox, "Hand"},
                                                          {104, K::CheckBox, "Upper Arm"},
                                                          {105, K::CheckBox, "Lower Arm"},
                                                          {106, K::CheckBox, "Hand"},
                                                          {107, K::Button, "&OK"}}));
  EXPECT_EQ(layout.DefaultButton(), 107);
  // The left arm's boxes stand under "Left Arm", the right arm's under "Right Arm".
  EXPECT_LT(layout.Find(kLeftHandBox)->Box.X, layout.Find(kRightUpperArmBox)->Box.X);
}

TEST_F(ActuatorBoxTest, EachBoxShowsAndSwitchesItsActuator) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.Actuators.LeftLowerArm = false;
    s.Actuators.RightHand = false;
  });
  InDialog(window, [&](Driver& box) {
    // The set-up switched two actuators off; the other four show as on because a new design starts
    // with them on.
    const std::pair<int, bool> shown[] = {{kLeftUpperArmBox, true},  {kLeftLowerArmBox, false},
                                          {kLeftHandBox, true},      {kRightUpperArmBox, true},
                                          {kRightLowerArmBox, true}, {kRightHandBox, false}};
    for (const auto& [id, on] : shown) EXPECT_EQ(box.IsChecked(id), on) << id;
    // Read before the click and compared while the dialog is still open, so an update made only on
    // OK would fail here.
    const std::string before = window.Text(227);
    box.Click(kLeftUpperArmBox);
    EXPECT_NE(window.Text(227), before) << "the window behind shows the click at once";
    box.Click(kRightHandBox);
    // On the left only the hand is still on, on the right all three boxes: hence the 1 and the 3.
    EXPECT_EQ(window.Text(227), " 1/11  3/11");
  });
  const ArmActuators& a = window.Session().Actuators;
  EXPECT_FALSE(a.LeftUpperArm);
  EXPECT_TRUE(a.RightHand);
  EXPECT_TRUE(window.Session().Changed);
  EXPECT_EQ(Use(window).Text(227), " 1/11  3/11") << "the window shows the new slots";
}

TEST_F(ActuatorBoxTest, TakingAHandAwayRemovesThatArmsHatchetForGood) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.IE.Insert(kMediumLaser, "RA");
    s.IE.Insert(kHatchet, "RA");
    s.IE.Insert(kHatchet, "LA");
  });
  InDialog(window, [](Driver& box) {
    // The first click takes away the right hand and its hatchet, the second brings back the hand
    // alone.
    box.Click(kRightHandBox);
    box.Click(kRightHandBox);
  });
  const EquipmentList& ie = window.Session().IE;
  ASSERT_EQ(ie.UsedCount(), 2);
  EXPECT_EQ(ie.GetETI(0), kMediumLaser);
  // The left hatchet went in third, at position 2; with the right one gone it has moved up to 1.
  EXPECT_EQ(ie.GetLocation(1), "LA") << "the other arm keeps its hatchet";
  EXPECT_TRUE(window.Session().Actuators.RightHand);
}

TEST_F(ActuatorBoxTest, AnActuatorWithoutAFreeSlotUnchecksItself) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.Actuators.LeftLowerArm = false;
    // Switching the lower arm off frees one slot more, 37 + 1 = 38, and the 38 extra heat sinks
    // fill them.
    s.NumHeatSinks = 10 + 38;  // 37 slots were free with all six actuators: now none
  });
  // With a slot left over, the click below would succeed and the test would not reach the refusal.
  ASSERT_EQ(Use(window).Text(kCritsLeftField), "0");
  InDialog(window, [](Driver& box) {
    box.Click(kLeftLowerArmBox);
    EXPECT_FALSE(box.IsChecked(kLeftLowerArmBox));
  });
  EXPECT_FALSE(window.Session().Actuators.LeftLowerArm);
  EXPECT_EQ(Use(window).Text(kCritsLeftField), "0");
}

}  // namespace
}  // namespace torva::testing
