// How controls answer a user and keep their state: the same rules serve the Qt and the scripted
// desktops, so they are checked once here through the scripted one.

#include <gtest/gtest.h>

#include "platform/script/driver.h"
#include "platform/script/scripted_test.h"
#include "platform/window.h"

namespace torva {
namespace {

const DialogTemplate& DemoTemplate() {
  static const DialogTemplate t{
      .Name = "Demo",
      .Caption = "Demo",
      .Width = 200,
      .Height = 120,
      .CancelId = 108,
      .Controls = {
          {101, ControlKind::CheckBox, "&Endo Steel", {5, 5, 60, 10}},
          {102, ControlKind::ThreeState, "Type", {5, 18, 40, 10}},
          {kNoControl, ControlKind::GroupBox, "", {70, 2, 60, 40}},
          {103, ControlKind::Radio, "&Automatic", {75, 8, 50, 10}},
          {104, ControlKind::Radio, "&Manual", {75, 20, 50, 10}},
          {105, ControlKind::Radio, "&Default Colors", {140, 8, 50, 10}, ControlFlags::NewGroup},
          {106, ControlKind::Radio, "&System Colors", {140, 20, 50, 10}},
          {107, ControlKind::List, "", {5, 45, 80, 40}, ControlFlags::Sorted},
          {109, ControlKind::List, "", {90, 45, 80, 40}, ControlFlags::MultiSelect},
          {110, ControlKind::DropDown, "", {5, 90, 60, 50}},
          {111, ControlKind::Edit, "", {70, 90, 30, 12}, ControlFlags::None, 2},
          {112, ControlKind::Button, "&Add", {110, 100, 30, 14}, ControlFlags::Default},
          {108, ControlKind::Button, "&Cancel", {150, 100, 30, 14}},
      }};
  return t;
}

struct Demo : Window {
  Demo() : Window(DemoTemplate()) {}
  void OnCommand(int id) override { commands.push_back(id); }
  void OnSelectionChanged(int id) override { selections.push_back(id); }
  void OnTextChanged(int id) override { edits.push_back(id); }
  std::vector<int> commands, selections, edits;
};

class ControlStateTest : public ScriptedTest {
 protected:
  ControlStateTest() { desktop_.OpenModeless(demo, kNoWindow); }
  Demo demo;
  Driver ui{desktop_, demo};
};

TEST_F(ControlStateTest, ClicksCycleCheckBoxesAndThreeStateBoxes) {
  ui.Click(101);
  EXPECT_EQ(ui.Check(101), 1);
  ui.Click(101);
  EXPECT_EQ(ui.Check(101), 0);
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    ui.Click(102);
    states.push_back(ui.Check(102));
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(demo.commands, (std::vector<int>{101, 101, 102, 102, 102, 102}));
}

TEST_F(ControlStateTest, ARadioUnchecksOnlyTheOthersOfItsGroup) {
  ui.Click(103);
  ui.Click(106);
  ui.Click(104);
  EXPECT_EQ(ui.Check(103), 0);
  EXPECT_EQ(ui.Check(104), 1);
  EXPECT_EQ(ui.Check(105), 0);
  EXPECT_EQ(ui.Check(106), 1);
}

TEST_F(ControlStateTest, SortedListsPlaceLinesWithoutRegardToCase) {
  demo.AddItem(107, "Medium Laser", 3);
  demo.AddItem(107, "autocannon/2", 1);
  EXPECT_EQ(demo.AddItem(107, "LRM-5", 2), 1);
  EXPECT_EQ(ui.Items(107), (std::vector<std::string>{"autocannon/2", "LRM-5", "Medium Laser"}));
  EXPECT_EQ(demo.ItemData(107, 2), 3);
  EXPECT_EQ(demo.FindItem(107, "lrm"), 1);
  EXPECT_EQ(demo.FindItem(107, "PPC"), -1);
}

TEST_F(ControlStateTest, SelectionFollowsLinesInsertedAndRemoved) {
  for (const char* line : {"a", "b", "c", "d"}) demo.AddItem(109, line);
  ui.Toggle(109, 1);
  ui.Toggle(109, 3);
  ui.Toggle(109, 0);
  ui.Toggle(109, 0);  // a second click takes a line out again
  EXPECT_EQ(ui.SelectedItems(109), (std::vector<int>{1, 3}));
  demo.InsertItem(109, 0, "first");
  EXPECT_EQ(ui.SelectedItems(109), (std::vector<int>{2, 4}));
  demo.RemoveItem(109, 2);
  EXPECT_EQ(ui.SelectedItems(109), (std::vector<int>{3}));
  EXPECT_EQ(demo.ItemText(109, 3), "d");
  demo.ClearItems(109);
  EXPECT_TRUE(ui.SelectedItems(109).empty());
}

TEST_F(ControlStateTest, ADropDownReadsAsItsSelectedLine) {
  for (const char* line : {"Level 1", "Level 2", "Level 3"}) demo.AddItem(110, line);
  EXPECT_EQ(ui.Text(110), "");
  ui.Select(110, "Level 2");
  EXPECT_EQ(ui.Text(110), "Level 2");
  EXPECT_EQ(ui.Selected(110), 1);
  ui.Select(110, 1);  // picking the same line again still tells the window
  EXPECT_EQ(demo.selections, (std::vector<int>{110, 110}));
}

TEST_F(ControlStateTest, AnEditBoxKeepsNoMoreThanItsLimit) {
  ui.Type(111, "150");
  EXPECT_EQ(ui.Text(111), "15");
  ui.Type(111, "15");  // nothing changed, nothing to tell
  EXPECT_EQ(demo.edits, (std::vector<int>{111}));
  demo.SetText(111, "abc");
  EXPECT_EQ(ui.Text(111), "ab");
}

TEST_F(ControlStateTest, EnterPressesTheDefaultOrTheFocusedButtonAndEscapeTheCancelButton) {
  ui.PressEnter();
  ui.PressEscape();
  ui.Focus(108);
  ui.PressEnter();
  demo.Enable(108, false);
  ui.PressEscape();  // a disabled Cancel cannot be pressed
  ui.PressEnter();
  EXPECT_EQ(demo.commands, (std::vector<int>{112, 108, 108, 112}));
}

}  // namespace
}  // namespace torva
