// The settings dialog: what it shows of the settings, what OK and Cancel do to them, and that it
// keeps the system colours whatever the colour setting.

#include "shell/settings_dialog.h"

#include "../support/template_contents.h"
#include "platform/script/scripted_test.h"
#include "shell/settings.h"

namespace torva {
namespace {

// Holds settings that no file has filled, so each test starts from the built-in defaults. The
// dialog works on settings_, and the tests look there for what OK or Cancel has done.
class SettingsDialogTest : public ScriptedTest {
 protected:
  // Queues the script before running the dialog, as RunModal() returns only once the script has
  // closed it. The result is 1 after OK and 0 after Cancel or Escape.
  int Run(std::function<void(Driver&)> script) {
    desktop_.ExpectDialog("Settings", std::move(script));
    SettingsDialog dialog(settings_);
    return desktop_.RunModal(dialog, kNoWindow);
  }

  Settings settings_;
};

TEST_F(SettingsDialogTest, TheLayoutHoldsEveryControlAndLabel) {
  using K = ControlKind;
  using testing::ControlLine;
  const DialogTemplate& layout = SettingsTemplate();
  EXPECT_EQ(layout.Caption, "Gearsmith Settings");
  EXPECT_EQ(layout.Width, 180);
  EXPECT_EQ(layout.Height, 142);
  EXPECT_EQ(testing::LabelsOf(layout), (std::vector<std::string>{"Edit Window Size", "Equipment Window"}));
  // Compares the complete list, so an added, missing or reordered control fails as well as a
  // changed one. Labels are checked apart from it because they are not among these controls.
  EXPECT_EQ(testing::ControlsOf(layout),
            (std::vector<ControlLine>{{101, K::GroupBox, ""},
                                      {102, K::Radio, "&Automatic Placement of Heat Sinks"},
                                      {103, K::Radio, "&Manual Placement of Heat Sinks"},
                                      {104, K::Button, "&OK"},
                                      {105, K::Button, "&Cancel"},
                                      {106, K::GroupBox, ""},
                                      {107, K::Radio, "&Default Colors"},
                                      {108, K::Radio, "&System Colors"},
                                      {109, K::DropDown, ""},
                                      {110, K::DropDown, ""}}));
}

TEST_F(SettingsDialogTest, OpensWithTheDefaults) {
  Run([](Driver& d) {
    EXPECT_EQ(d.Target().Caption(), "Gearsmith Settings");
    EXPECT_TRUE(d.IsChecked(102));
    EXPECT_FALSE(d.IsChecked(103));
    EXPECT_TRUE(d.IsChecked(107));
    EXPECT_FALSE(d.IsChecked(108));
    // Twelve sizes, the same for both lists. The range matches what the settings file accepts: a
    // size outside 5 to 16 is mended to 8 when the file is read.
    const std::vector<std::string> sizes{"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};
    EXPECT_EQ(d.Items(109), sizes);
    EXPECT_EQ(d.Items(110), sizes);
    EXPECT_EQ(d.SelectedText(109), "8");
    EXPECT_EQ(d.SelectedText(110), "8");
    d.Press(105);
  });
}

TEST_F(SettingsDialogTest, OpensWithAnyNonZeroPlacementOrSchemeAsTheSecondChoice) {
  // 7 and 3 are values the dialog never writes itself. Pressing OK without touching anything still
  // turns both into 1.
  settings_.SetHeatSinkPlacement(7);
  settings_.SetColorScheme(3);
  // The two ends of the size range, and different from each other, so mixing up the two lists
  // would show.
  settings_.SetEditWindowSize(16);
  settings_.SetEquipmentWindowSize(5);
  Run([](Driver& d) {
    EXPECT_TRUE(d.IsChecked(103));
    EXPECT_TRUE(d.IsChecked(108));
    EXPECT_EQ(d.SelectedText(109), "16");
    EXPECT_EQ(d.SelectedText(110), "5");
    d.Press(104);
  });
  // OK writes what the dialog shows: manual placement and system colours are 1.
  EXPECT_EQ(settings_.HeatSinkPlacement(), 1);
  EXPECT_EQ(settings_.ColorScheme(), 1);
  EXPECT_EQ(settings_.EditWindowSize(), 16);
  EXPECT_EQ(settings_.EquipmentWindowSize(), 5);
}

TEST_F(SettingsDialogTest, OkTakesEveryChoice) {
  // A copy of all the bytes, taken before the dialog runs. The settings lie in the first eight, so
  // from byte 8 on nothing may change.
  const auto reserved = settings_.Bytes();
  EXPECT_EQ(Run([](Driver& d) {
              d.Click(103);
              d.Click(108);
              d.Select(109, "12");
              d.Select(110, "16");
              // Choosing the second radio button clears the first in each pair. 102 with 103 and
              // 107 with 108 are separate groups, or the click on 108 would have cleared 103.
              EXPECT_FALSE(d.IsChecked(102));
              EXPECT_FALSE(d.IsChecked(107));
              d.Press(104);
            }),
            1);
  EXPECT_EQ(settings_.HeatSinkPlacement(), 1);
  EXPECT_EQ(settings_.ColorScheme(), 1);
  EXPECT_EQ(settings_.EditWindowSize(), 12);
  EXPECT_EQ(settings_.EquipmentWindowSize(), 16);
  EXPECT_TRUE(std::equal(reserved.begin() + 8, reserved.end(), settings_.Bytes().begin() + 8));

  // Starts from the 1 and 1 stored by the first run and goes back, which shows that OK also writes
  // the zeros.
  Run([](Driver& d) {
    d.Click(102);
    d.Click(107);
    d.Press(104);
  });
  EXPECT_EQ(settings_.HeatSinkPlacement(), 0);
  EXPECT_EQ(settings_.ColorScheme(), 0);
}

TEST_F(SettingsDialogTest, CancelAndEscapeChangeNothing) {
  const auto before = settings_.Bytes();
  // Changes three settings away from their defaults before the dialog is left, so that a dialog
  // writing at once, and not at OK, would be caught.
  const auto change = [](Driver& d) {
    d.Click(103);
    d.Click(108);
    d.Select(109, "5");
  };
  EXPECT_EQ(Run([&](Driver& d) { change(d); d.Press(105); }), 0);
  EXPECT_EQ(Run([&](Driver& d) { change(d); d.PressEscape(); }), 0);
  EXPECT_EQ(settings_.Bytes(), before);
}

TEST_F(SettingsDialogTest, IsAlwaysDrawnInTheSystemColours) {
  SettingsDialog dialog(settings_);
  // Scheme 0 is "Default Colors", the choice under which a dialog might bring colours of its own.
  ASSERT_EQ(settings_.ColorScheme(), 0);
  // kNoControl asks about the dialog itself, the others about a radio button, a list and a button.
  // No value means that the dialog sets no colour and the system's stay.
  for (int id : {kNoControl, 102, 109, 104}) {
    EXPECT_EQ(dialog.ColorsFor(ColorTarget::Dialog, id), std::nullopt);
    EXPECT_EQ(dialog.ColorsFor(ColorTarget::Static, id), std::nullopt);
  }
}

}  // namespace
}  // namespace torva
