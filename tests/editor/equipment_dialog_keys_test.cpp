// The equipment dialog from the keyboard and with designs that are awkward to hold: Enter presses
// "&Add", Escape does nothing, the frame's close box cancels, and a damaged entry or a design without a free slot
// gets the same refusals and lines as any other.

#include <gtest/gtest.h>

#include "equipment_dialog_fixture.h"

namespace torva::testing {
namespace {

class EquipmentDialogKeys : public EquipmentDialogTest {};

TEST_F(EquipmentDialogKeys, EnterAddsAndEscapeDoesNothing) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  InDialog(window, [&](Driver& box) {
    box.PressEscape();
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.Target().FocusedControl(), kAvailableList) << "the keyboard starts in the available list";
    box.Select(kAvailableList, LineNamed(box, kAvailableList, "Medium Laser"));
    ExpectLocation("CT");
    box.PressEnter();
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(Places(window.Session()), (std::vector<std::string>{"CT"}));
}

TEST_F(EquipmentDialogKeys, TheCloseBoxCancelsAsTheCancelButtonDoes) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kMediumLaser, "CT");
  });
  InDialog(window, [&](Driver& box) {
    box.Press(kClearAllButton);
    box.Close();
    EXPECT_TRUE(box.Target().HasEnded());
  });
  EXPECT_EQ(Places(window.Session()), (std::vector<std::string>{"CT"}));
}

TEST_F(EquipmentDialogKeys, ADesignWithoutAFreeSlotTakesNothingAndSaysNothing) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  const int left = window.Session().Totals.CritsLeft;
  Rework(window, [left](MechEditSession& s) { s.NumHeatSinks = static_cast<std::uint8_t>(s.NumHeatSinks + left); });
  ASSERT_EQ(window.Session().Totals.CritsLeft, 0);
  InDialog(window, [&](Driver& box) {
    Add(box, "Medium Laser");
    Add(box, "Hatchet");
    box.Press(kEquipmentOkButton);
  });
  EXPECT_TRUE(window.Session().IE.IsNull(0));
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(EquipmentDialogKeys, AnEntryWhoseLocationNamesNothingIsListedMovedAndPutBackExactly) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.InsertValue(kMediumLaser, 0x7F);  // a location value of no location
    s.IE.Insert(kISLargeLaser, "LA");
  });
  InDialog(window, [&](Driver& box) {
    ASSERT_EQ(box.Items(kInstalledList).size(), 2u);
    EXPECT_EQ(box.Items(kInstalledList)[0].substr(79), "     ") << "no location to show";
    desktop_.ExpectDialog("LocationBox", [](Driver& where) {
      EXPECT_EQ(where.Selected(kLocationList), -1) << "nothing to preselect";
      where.Press(kLocationOkButton);  // nothing selected: nothing happens
      where.Press(kLocationCancelButton);
    });
    box.DoubleClick(kInstalledList, 0);
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(window.Session().IE.GetLocationValue(0), 0x7F);
  EXPECT_EQ(window.Session().IE.GetETI(1), kISLargeLaser);
}

}  // namespace
}  // namespace torva::testing
