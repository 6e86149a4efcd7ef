// The edit window as a window: its caption when minimised and restored, the colour rule it serves
// to the desktop, and the buttons that open (or, for the equipment dialog, do not yet open) dialogs.

#include <gtest/gtest.h>

#include "edit_window_fixture.h"
#include "editor/control_colors.h"

namespace torva::testing {
namespace {

class WindowStatesTest : public EditWindowTest {};

TEST_F(WindowStatesTest, AMinimisedWindowIsCaptionedWithItsDesignName) {
  struct Case {
    const char* Name;
    const char* Caption;
  };
  const Case cases[] = {{"", "Unnamed"}, {"   ", "Unnamed"}, {"Warhawk", "Warhawk"}};
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow();
    if (*c.Name != 0) Use(window).Type(kNameBox, c.Name);
    Use(window).Minimize();
    EXPECT_EQ(window.Caption(), c.Caption) << '"' << c.Name << '"';
    Use(window).Restore();
    EXPECT_EQ(window.Caption(), "Mech Edit Session from TORVA.MEC");
  }
}

TEST_F(WindowStatesTest, MinimisingMakesTheFirstWindowActive) {
  EditSessionWindow& first = NewWindow();
  EditSessionWindow& second = NewWindow();
  Use(second).Minimize();
  EXPECT_EQ(windows_->ActiveSession(), &first);
  EXPECT_TRUE(first.IsActiveSession());
  EXPECT_FALSE(second.IsActiveSession());
}

TEST_F(WindowStatesTest, RestoringShowsTheCurrentMechFileOfThatMoment) {
  EditSessionWindow& window = NewWindow();
  Use(window).Minimize();
  mechFile_ = "OTHER.MEC";
  Use(window).Restore();
  EXPECT_EQ(window.Caption(), "Mech Edit Session from OTHER.MEC");
}

TEST_F(WindowStatesTest, ColoursFollowTheProgramRuleUnlessSystemColoursAreAsked) {
  EditSessionWindow& window = NewWindow();
  const ControlColors whiteOnBlue{{255, 255, 255}, {0, 0, 255}};
  const ControlColors whiteOnBlack{{255, 255, 255}, {0, 0, 0}};
  const ControlColors redOnBlack{{255, 0, 0}, {0, 0, 0}};
  struct Case {
    ColorTarget Target;
    int Id;
    ControlColors Colors;
  };
  const Case cases[] = {
      {ColorTarget::Edit, kNameBox, whiteOnBlue},        {ColorTarget::List, kMechTypeList, whiteOnBlue},
      {ColorTarget::MessageBox, 0, whiteOnBlue},         {ColorTarget::Static, kNoControl, whiteOnBlack},
      {ColorTarget::Static, 199, whiteOnBlack},          {ColorTarget::Static, kTonnageField, redOnBlack},
      {ColorTarget::Button, kMaxArmorButton, whiteOnBlack}, {ColorTarget::ScrollBar, kTonnageSpin, whiteOnBlack},
      {ColorTarget::Dialog, 0, whiteOnBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(window.ColorsFor(c.Target, c.Id), c.Colors) << c.Id;
  }
  colorScheme_ = 1;  // read at every request: open windows follow at their next repaint
  for (const Case& c : cases) EXPECT_EQ(window.ColorsFor(c.Target, c.Id), std::nullopt) << c.Id;
}

TEST_F(WindowStatesTest, TheEquipmentButtonOpensNothingYet) {
  EditSessionWindow& window = NewWindow();
  Use(window).Press(kEquipmentButton);
  EXPECT_TRUE(desktop_.DialogsShown().empty());
  EXPECT_FALSE(window.Session().Changed);
}

TEST_F(WindowStatesTest, AdvancedRatiosShowsTheDesignsFiguresAndChangesNothing) {
  EditSessionWindow& window = NewWindow();
  desktop_.ExpectDialog("AdvancedBox", [&](Driver& box) {
    EXPECT_EQ(box.Target().Caption(), "Advanced Information");
    EXPECT_EQ(desktop_.OwnerOf(box.Target()), window.Id());
    EXPECT_EQ(box.Text(102), "0.00");
    EXPECT_EQ(box.Text(103), "0");
    EXPECT_EQ(box.Text(104), "0.00");
    EXPECT_NE(box.Text(101).find(','), std::string::npos) << "cost shows thousands separators";
    box.Press(106);
  });
  Use(window).Press(kAdvancedRatiosButton);
  EXPECT_FALSE(window.Session().Changed);
}

}  // namespace
}  // namespace torva::testing
