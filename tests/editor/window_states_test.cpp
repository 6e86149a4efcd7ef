// The edit window as a window: its caption when minimised and restored, the colour rule it serves
// to the desktop, and the buttons that open (or, for the equipment dialog, do not yet open) dialogs.

#include <gtest/gtest.h>

#include "../support/template_contents.h"
#include "edit_window_fixture.h"
#include "editor/equipment_box.h"
#include "editor/advanced_box.h"
#include "editor/control_colors.h"

namespace torva::testing {
namespace {

// Drives edit windows opened by the fixture through Use(window), then reads captions, colours and
// the active session back. The two layout tests open no window and compare a dialog template with
// complete lists. The fixture's mechFile_, colorScheme_ and window-size members act as the
// program's settings, and tests change them while a window is open to show when they are read.
// windows_ knows which session is active, and the windows' own IsActiveSession must agree with it.
// Dialog tests queue a script with ExpectDialog before the button press that opens the dialog.
class WindowStatesTest : public EditWindowTest {};

TEST_F(WindowStatesTest, TheLayoutHoldsEveryControlTextAndLabelOfTheWindow) {
  using K = ControlKind;
  const DialogTemplate& layout = EditBoxTemplate();
  // The vectors are compared whole, so an added control, a changed id or a changed text fails here
  // until this list follows. Ids 104, 108, 123 and 124 have no entry, so ControlsOf must not
  // report them either.
  std::vector<ControlLine> expected{
      {102, K::CheckBox, "Endo Steel"},
      {103, K::DropDown, ""},
      {105, K::Spin, ""},
      {106, K::Edit, ""},
      {107, K::DropDown, ""},
      {109, K::Spin, ""},
      {110, K::CheckBox, "XL Engine"},
      {111, K::CheckBox, "Use double heat sinks"},
      {112, K::Spin, ""},
  };
  for (int id = 113; id <= 119; ++id) expected.push_back({id, K::Spin, ""});
  const std::vector<ControlLine> rest{
      {120, K::DropDown, ""},
      {121, K::CheckBox, "MASC equipped"},
      {122, K::Button, "Arm Actuators..."},
      {125, K::DropDown, ""},
      {126, K::Button, "&Equipment..."},
      {127, K::Button, "&Advanced Ratios..."},
      {128, K::Button, "&Max Armor"},
      {129, K::CheckBox, "Triple Strength Myomer"},
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  // The template leaves the 29 figure fields, 201 to 229, without text; the figures are written by
  // the window.
  for (int id = 201; id <= 229; ++id) expected.push_back({id, K::Value, ""});
  EXPECT_EQ(ControlsOf(layout), expected);

  // Repeated words are separate labels: "Rear" follows both torso lines, and "Head" stands once
  // among the armour labels and once among the slot labels. Removing a seeming duplicate shortens
  // the vector and fails the comparison.
  EXPECT_EQ(LabelsOf(layout),
            (std::vector<std::string>{"Tonnage", "Internal Structure", "Tons", "Mech Name", "Walking", "Running",
                                      "Engine", "Jumping", "Gyro and Cockpit", "Heat Sinks", "Heat Dissipation",
                                      "Head", "Center Torso", "Rear", "RL Torso", "Rear", "RL Arm", "RL Leg",
                                      "Armor Points", "Critical Locations Used", "Critical Locations Remaining",
                                      "Actual Tonnage", "Critical Locations", "Head", "Center", "L/R Torso",
                                      "L/R Arm", "L/R Leg", "Tonnage Left", "Armor", "Technology:"}));
  EXPECT_EQ(layout.Width, 245);
  EXPECT_EQ(layout.Height, 242);
  EXPECT_EQ(layout.Face, FontFace::FixedPitch);
  // Compared for equality, so an extra window flag fails too; the HasFlag checks below let a
  // control carry other flags besides the one asked for.
  EXPECT_EQ(layout.Flags, WindowFlags::MinimizeBox) << "a minimize box and no maximize box";
  // The same 63 characters the design's file record keeps of a name. Raising only this limit would
  // let a user type a name that is cut on saving.
  EXPECT_EQ(layout.Find(kNameBox)->Limit, 63);
  EXPECT_TRUE(HasFlag(layout.Find(kMASCLocationList)->Flags, ControlFlags::Hidden));
  EXPECT_TRUE(HasFlag(layout.Find(kTonnageField)->Flags, ControlFlags::AlignRight));
  // These five fields show slots as used/capacity, for example "12/12 12/12" for a left and right
  // pair.
  for (int id = 224; id <= 228; ++id) EXPECT_TRUE(HasFlag(layout.Find(id)->Flags, ControlFlags::AlignCenter)) << id;
}

TEST_F(WindowStatesTest, TheAdvancedInformationBoxHoldsItsLabelsInOrder) {
  using K = ControlKind;
  const DialogTemplate& layout = AdvancedBoxTemplate();
  EXPECT_EQ(layout.Caption, "Advanced Information");
  EXPECT_EQ(LabelsOf(layout), (std::vector<std::string>{"Warwalker Cost", "Damage per tons", "Damage Integral",
                                                         "Integral per tons", "Mech Rating (Experimental)",
                                                         "Combat Value"}));
  // Value field 107 comes after the OK button 106, so ids do not follow the kind of control. With
  // it there are six value fields, as many as there are labels.
  EXPECT_EQ(ControlsOf(layout), (std::vector<ControlLine>{{101, K::Value, ""},
                                                          {102, K::Value, ""},
                                                          {103, K::Value, ""},
                                                          {104, K::Value, ""},
                                                          {105, K::Value, ""},
                                                          {106, K::Button, "&OK"},
                                                          {107, K::Value, ""}}));
  EXPECT_EQ(layout.DefaultButton(), 106);
}

TEST_F(WindowStatesTest, AMinimisedWindowIsCaptionedWithItsDesignName) {
  struct Case {
    const char* Name;
    const char* Caption;
    const char* Restored;  // a design with a name has it in front, so windows tell designs apart
  };
  const Case cases[] = {{"", "Unnamed", "Mech Edit Session from TORVA.MEC"},
                        {"   ", "Unnamed", "Mech Edit Session from TORVA.MEC"},
                        {"Warhorn", "Warhorn", "Warhorn - Mech Edit Session from TORVA.MEC"}};
  // Each case has a window of its own, and the caption is read three times: open, minimised and
  // restored. Three blanks count as no name, so that window is "Unnamed" when minimised and has
  // nothing put in front when restored.
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow();
    // The empty case leaves the name box untouched, while the blanks go through it as a real edit.
    if (*c.Name != 0) Use(window).Type(kNameBox, c.Name);
    EXPECT_EQ(window.Caption(), c.Restored) << '"' << c.Name << '"';
    Use(window).Minimize();
    EXPECT_EQ(window.Caption(), c.Caption) << '"' << c.Name << '"';
    Use(window).Restore();
    EXPECT_EQ(window.Caption(), c.Restored) << '"' << c.Name << '"';
  }
}

TEST_F(WindowStatesTest, MinimisingMakesTheFirstWindowActive) {
  EditSessionWindow& first = NewWindow();
  EditSessionWindow& second = NewWindow();
  Use(second).Minimize();
  EXPECT_EQ(windows_->ActiveSession(), &first);
  // A hand-over has two halves: the new window must be marked active and the old one must lose the
  // mark.
  EXPECT_TRUE(first.IsActiveSession());
  EXPECT_FALSE(second.IsActiveSession());
}

TEST_F(WindowStatesTest, AMinimisedWindowIsNeverActiveWhileAnotherIsShown) {
  EditSessionWindow& first = NewWindow();
  EditSessionWindow& second = NewWindow();
  EditSessionWindow& third = NewWindow();
  // The oldest minimised: the next shown window takes over, not the minimised one itself.
  Use(first).Minimize();
  // Both second and third are shown here, so this also fixes the order: the window after the
  // minimised one takes over, not the newest.
  EXPECT_EQ(windows_->ActiveSession(), &second);
  EXPECT_EQ(desktop_.TopWindow(), &second);
  // A press on a minimised window's bar does not make it active while others are shown.
  Use(third).Activate();
  Use(first).Activate();
  EXPECT_EQ(windows_->ActiveSession(), &third);
  // Next passes by the minimised window.
  EXPECT_EQ(windows_->NextSessionWindow(), &second);
  // With first already minimised, these two lines leave no window shown, and third is the last to
  // go.
  Use(second).Minimize();
  Use(third).Minimize();
  // With every window minimised the last one minimised stays active; none is shown instead.
  EXPECT_EQ(windows_->ActiveSession(), &third);
  // Passing by minimised windows ends when none is shown: from third the search wraps round to
  // first, although it is minimised.
  EXPECT_EQ(windows_->NextSessionWindow(), &first);
  // Restoring a window makes it the one in front.
  Use(second).Restore();
  EXPECT_EQ(windows_->ActiveSession(), &second);
  EXPECT_TRUE(second.IsActiveSession());
  EXPECT_FALSE(third.IsActiveSession());
  // Closing the active window hands over to a shown window before a minimised older one.
  Use(first).Restore();
  // Sets up the choice for the close below: first ends up minimised and second stays shown, so
  // closing third must pick second although first is the older window.
  Use(third).Restore();
  Use(first).Minimize();
  Use(third).Activate();
  Use(third).Close();
  EXPECT_EQ(windows_->ActiveSession(), &second);
}

TEST_F(WindowStatesTest, RestoringShowsTheCurrentMechFileOfThatMoment) {
  EditSessionWindow& window = NewWindow();
  Use(window).Minimize();
  // Changed while the window is minimised, so the last check passes only if restoring builds the
  // caption anew instead of bringing back the earlier one.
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
  // Statics are told apart by id: a label without an id and id 199 are white on black, while a
  // figure field such as kTonnageField is red.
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
  // No value means that the window names no colours of its own for that control, which leaves it
  // to the system's.
  for (const Case& c : cases) EXPECT_EQ(window.ColorsFor(c.Target, c.Id), std::nullopt) << c.Id;
}

TEST_F(WindowStatesTest, TheEquipmentButtonOpensTheDialogAtItsOwnSize) {
  EditSessionWindow& window = NewWindow();
  // Two different sizes, so a 13 in the dialog can only come from the equipment setting.
  editWindowSize_ = 10;
  equipmentWindowSize_ = 13;
  desktop_.ExpectDialog("EquipmentBox", [&](Driver& box) {
    EXPECT_EQ(desktop_.OwnerOf(box.Target()), window.Id());
    EXPECT_EQ(desktop_.FontPointsOf(box.Target()), 13);
    // The script runs while the dialog is open, so it sees the dialog as the current modal; after
    // the press returns there must be none.
    EXPECT_EQ(desktop_.CurrentModal(), &box.Target());
    box.Press(kEquipmentOkButton);
  });
  Use(window).Press(kEquipmentButton);
  EXPECT_EQ(desktop_.DialogsShown(), (std::vector<std::string>{"EquipmentBox"}));
  EXPECT_EQ(desktop_.CurrentModal(), nullptr);
}

TEST_F(WindowStatesTest, AdvancedRatiosShowsTheDesignsFiguresAndChangesNothing) {
  EditSessionWindow& window = NewWindow();
  desktop_.ExpectDialog("AdvancedBox", [&](Driver& box) {
    EXPECT_EQ(box.Target().Caption(), "Advanced Information");
    EXPECT_EQ(desktop_.OwnerOf(box.Target()), window.Id());
    EXPECT_EQ(box.Text(102), "0.00");
    EXPECT_EQ(box.Text(103), "0");
    EXPECT_EQ(box.Text(104), "0.00");
    // Only the separator is checked, not the amount, so the test does not depend on the exact cost
    // of an empty design.
    EXPECT_NE(box.Text(101).find(','), std::string::npos) << "cost shows thousands separators";
    box.Press(106);
  });
  Use(window).Press(kAdvancedRatiosButton);
  EXPECT_FALSE(window.Session().Changed);
}

}  // namespace
}  // namespace torva::testing
