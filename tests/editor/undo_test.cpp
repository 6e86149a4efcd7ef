// Undo and redo in an edit window: every accepted change is one step (a dialog closed with OK is
// one), a change the rules put back is none, a run of typing in the name box is one, a new change
// drops what could be redone, and back at the saved state the design counts as unchanged.

#include <gtest/gtest.h>

#include "edit_window_fixture.h"
#include "editor/actuator_box.h"
#include "editor/equipment_box.h"

namespace torva::testing {
namespace {

class UndoTest : public EditWindowTest {};

TEST_F(UndoTest, EveryAcceptedChangeIsOneStepBackAndForth) {
  EditSessionWindow& window = NewWindow();
  Driver edit = Use(window);
  EXPECT_FALSE(window.CanUndo());
  const ArmActuators allActuators = window.Session().Actuators;
  edit.Select(kMechTypeList, "Inner Sphere Mech");
  edit.SpinUp(kTonnageSpin);
  edit.SpinUp(kTonnageSpin);
  edit.SpinUp(kWalkingSpin);
  edit.SpinUp(kHeadArmorSpin);
  edit.Click(kXLEngineBox);
  edit.Select(kArmorTypeList, "Ferro-Fibrous");
  edit.Select(kRulesLevelList, "Level 2");
  desktop_.ExpectDialog("ActuatorBox", [](Driver& box) {
    box.Click(kLeftHandBox);
    box.Press(kActuatorOkButton);
  });
  edit.Press(kArmActuatorsButton);
  edit.Type(kNameBox, "R");
  edit.Type(kNameBox, "Ra");
  edit.Type(kNameBox, "Raven");

  // Newest first: what each undo takes back, read from the window.
  const std::vector<std::function<bool()>> shows = {
      [&] { return edit.Text(kNameBox).empty() && window.Caption() == "Mech Edit Session from TORVA.MEC"; },
      [&] { return window.Session().Actuators == allActuators; },
      [&] { return edit.SelectedText(kRulesLevelList) == "Level 3"; },
      [&] { return edit.SelectedText(kArmorTypeList) == "Normal"; },
      [&] { return !edit.IsChecked(kXLEngineBox); },
      [&] { return edit.Text(212) == "0"; },
      [&] { return edit.Text(kWalkingField) == "1"; },
      [&] { return edit.Text(kTonnageField) == "15"; },
      [&] { return edit.Text(kTonnageField) == "10"; },
      [&] { return edit.SelectedText(kMechTypeList) == "Clan Mech"; },
  };
  const MechEditSession changed = window.Session();
  for (std::size_t i = 0; i < shows.size(); ++i) {
    ASSERT_TRUE(window.CanUndo()) << i;
    window.Undo();
    EXPECT_TRUE(shows[i]()) << "undo " << i + 1;
  }
  EXPECT_FALSE(window.CanUndo());
  EXPECT_FALSE(window.Session().Changed) << "back where the design started";
  for (std::size_t i = 0; i < shows.size(); ++i) window.Redo();
  EXPECT_FALSE(window.CanRedo());
  EXPECT_EQ(edit.Text(kNameBox), "Raven");
  EXPECT_EQ(edit.Text(kTonnageField), "20");
  EXPECT_TRUE(edit.IsChecked(kXLEngineBox));
  EXPECT_EQ(window.Session().Actuators, changed.Actuators);
  EXPECT_EQ(window.Session().Armor.Kind(), changed.Armor.Kind());
  EXPECT_TRUE(window.Session().Changed);
}

TEST_F(UndoTest, AChangeTheRulesPutBackIsNoStep) {
  // 47 slots are free without lasers (see the option boxes' test); 42 lasers leave too few for XL.
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.WalkingMP = 5;
    const char* places[] = {"LT", "RT", "LA", "RA"};
    for (int i = 0; i < 42; ++i) s.IE.Insert(kMediumLaser, places[i % 4]);
  });
  Use(window).Click(kXLEngineBox);
  EXPECT_FALSE(Use(window).IsChecked(kXLEngineBox));
  EXPECT_FALSE(window.CanUndo());
  // Arrows at their limits change nothing either.
  Use(window).SpinDown(kHeatSinkSpin);
  EXPECT_FALSE(window.CanUndo());
}

TEST_F(UndoTest, TheEquipmentDialogClosedWithOkIsOneStepAndCancelNone) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.WalkingMP = 5;
    for (int i = 0; i < 3; ++i) s.IE.Insert(kMediumLaser, "LT");
  });
  desktop_.ExpectDialog("EquipmentBox", [](Driver& box) {
    box.Press(kClearAllButton);
    box.Press(kEquipmentCancelButton);
  });
  Use(window).Press(kEquipmentButton);
  EXPECT_FALSE(window.CanUndo());
  desktop_.ExpectDialog("EquipmentBox", [](Driver& box) {
    box.Select(kInstalledList, 0);
    box.Press(kDeleteButton);
    box.Select(kInstalledList, 0);
    box.Press(kDeleteButton);
    box.Press(kEquipmentOkButton);
  });
  Use(window).Press(kEquipmentButton);
  EXPECT_EQ(window.Session().IE.UsedCount(), 1);
  window.Undo();
  EXPECT_EQ(window.Session().IE.UsedCount(), 3);
  EXPECT_FALSE(window.CanUndo());
  EXPECT_FALSE(window.Session().Changed);
}

TEST_F(UndoTest, ANewChangeDropsWhatCouldBeRedoneAndTheSavedStateIsUnchanged) {
  EditSessionWindow& window = NewWindow();
  Driver edit = Use(window);
  edit.SpinUp(kTonnageSpin);
  window.DesignSaved();  // saved at 15 tons
  edit.SpinUp(kTonnageSpin);
  window.Undo();
  EXPECT_FALSE(window.Session().Changed);
  window.Undo();
  EXPECT_EQ(edit.Text(kTonnageField), "10");
  EXPECT_TRUE(window.Session().Changed) << "10 tons is not what was saved";
  edit.SpinUp(kHeatSinkSpin);
  EXPECT_FALSE(window.CanRedo());
  window.Undo();
  EXPECT_EQ(edit.Text(kTonnageField), "10");
  EXPECT_EQ(edit.Text(kHeatSinksField), "10");
  window.Redo();
  EXPECT_EQ(edit.Text(kHeatSinksField), "11");
}

}  // namespace
}  // namespace torva::testing
