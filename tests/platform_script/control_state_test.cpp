// How controls answer a user and keep their state: the same rules serve the Qt and the scripted
// desktops, so they are checked once here through the scripted one.

#include <gtest/gtest.h>

#include "platform/script/driver.h"
#include "platform/script/scripted_test.h"
#include "platform/window.h"

namespace torva {
namespace {

// Builds small dialogs from static templates, puts user input into them through a Driver, and
// checks both the control state left behind and the callbacks the window received. Most tests
// share one Demo window, opened by the fixture before the test body runs. The program's side calls
// the window directly (AddItem, SetText, Enable), the user's side goes through the Driver, and
// both work on the same control state. The radio-run and unknown-control tests make their own
// windows, because they need another layout or another way of handling failures.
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

// Only records the ids it is told, in order of arrival. Since no handler touches a control, the
// state changes the tests see come from the control rules themselves, and the vectors show how
// often the window was told.
struct Demo : Window {
  Demo() : Window(DemoTemplate()) {}
  void OnCommand(int id) override { commands.push_back(id); }
  void OnSelectionChanged(int id) override { selections.push_back(id); }
  void OnTextChanged(int id) override { edits.push_back(id); }
  std::vector<int> commands, selections, edits;
};

// The members are built before the constructor body runs, so demo and ui both exist when the
// window opens. demo must stay declared ahead of ui, which is constructed from it.
class ControlStateTest : public ScriptedTest {
 protected:
  ControlStateTest() { desktop_.OpenModeless(demo, kNoWindow); }
  Demo demo;
  Driver ui{desktop_, demo};
};

// A check box goes 0, 1, 0. A three-state box goes 0, 1, 2 and back to 0, so the fourth click is
// needed to show the cycle starting over at 1.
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
  // One command per click, six in all; reading a state with Check sends none.
  EXPECT_EQ(demo.commands, (std::vector<int>{101, 101, 102, 102, 102, 102}));
}

// NewGroup on 105 splits the four adjacent radios into 103-104 and 105-106. Clicking 104 therefore
// clears 103 but leaves 106, which was checked in between.
TEST_F(ControlStateTest, ARadioUnchecksOnlyTheOthersOfItsGroup) {
  ui.Click(103);
  ui.Click(106);
  ui.Click(104);
  EXPECT_EQ(ui.Check(103), 0);
  EXPECT_EQ(ui.Check(104), 1);
  EXPECT_EQ(ui.Check(105), 0);
  EXPECT_EQ(ui.Check(106), 1);
}

// A plain byte comparison would put "autocannon/2" last, since lower-case letters follow capitals
// in ASCII. AddItem returns the index where the line landed, here 1, between the two lines already
// present.
TEST_F(ControlStateTest, SortedListsPlaceLinesWithoutRegardToCase) {
  demo.AddItem(107, "Medium Laser", 3);
  demo.AddItem(107, "autocannon/2", 1);
  EXPECT_EQ(demo.AddItem(107, "LRM-5", 2), 1);
  EXPECT_EQ(ui.Items(107), (std::vector<std::string>{"autocannon/2", "LRM-5", "Medium Laser"}));
  // The data moves with its line: "Medium Laser" was added first, at 0, and ends at 2 still
  // carrying 3.
  EXPECT_EQ(demo.ItemData(107, 2), 3);
  // The search accepts the beginning of a line and ignores case; a miss gives -1.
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

// Runs one insertion or removal per case, on the multi-select list 109 or the drop-down 110. An
// insertion at or before a selected line moves its index up by one, a removal before it moves it
// down by one, and removing the selected line leaves no neighbour selected in its place.
TEST_F(ControlStateTest, ASelectionStaysOnItsLineAsLinesComeAndGo) {
  struct Case {
    const char* Name;
    int List;
    std::vector<int> Selected;  // before, in a list of "a" .. "e"
    bool Insert;                // insert a line at Index, else remove the line at Index
    int Index;
    std::vector<int> After;
  };
  const Case cases[] = {
      {"insert before the selected line", 109, {2}, true, 1, {3}},
      {"insert at the selected line", 109, {2}, true, 2, {3}},
      {"insert after the selected line", 109, {2}, true, 3, {2}},
      {"insert at the end", 109, {4}, true, 5, {4}},
      {"remove before the selected line", 109, {2}, false, 1, {1}},
      {"remove the selected line", 109, {2}, false, 2, {}},
      {"remove after the selected line", 109, {2}, false, 3, {2}},
      {"remove the first of two selected lines", 109, {1, 2}, false, 1, {1}},
      {"remove between selected lines", 109, {0, 2, 4}, false, 2, {0, 3}},
      {"insert between selected lines", 109, {0, 1, 4}, true, 1, {0, 2, 5}},
      {"a single selection: insert at it", 110, {2}, true, 2, {3}},
      {"a single selection: remove before it", 110, {3}, false, 0, {2}},
      {"a single selection: remove it", 110, {3}, false, 3, {}},
      {"a single selection: remove after it", 110, {3}, false, 4, {3}},
  };
  for (const Case& c : cases) {
    demo.ClearItems(c.List);
    for (const char* line : {"a", "b", "c", "d", "e"}) demo.AddItem(c.List, line);
    for (int line : c.Selected) demo.SetItemSelected(c.List, line, true);
    // Confirms the starting point: nothing selected in an earlier case on the same list may have
    // survived ClearItems.
    ASSERT_EQ(demo.SelectedItems(c.List), c.Selected) << c.Name;
    const std::vector<std::string> before = ui.Items(c.List);
    if (c.Insert) demo.InsertItem(c.List, c.Index, "new");
    else demo.RemoveItem(c.List, c.Index);
    EXPECT_EQ(demo.SelectedItems(c.List), c.After) << c.Name;
    // The selected lines are still the ones that were selected.
    for (int line : demo.SelectedItems(c.List)) {
      const int was = line - (c.Insert && c.Index <= line ? 1 : 0) + (!c.Insert && c.Index <= line ? 1 : 0);
      EXPECT_EQ(demo.ItemText(c.List, line), before[static_cast<std::size_t>(was)]) << c.Name;
    }
  }
}

// Adding lines selects none of them, so the text starts empty. The Driver can pick by text or by
// index, and both ways report to the window.
TEST_F(ControlStateTest, ADropDownReadsAsItsSelectedLine) {
  for (const char* line : {"Level 1", "Level 2", "Level 3"}) demo.AddItem(110, line);
  EXPECT_EQ(ui.Text(110), "");
  ui.Select(110, "Level 2");
  EXPECT_EQ(ui.Text(110), "Level 2");
  EXPECT_EQ(ui.Selected(110), 1);
  ui.Select(110, 1);  // picking the same line again still tells the window
  EXPECT_EQ(demo.selections, (std::vector<int>{110, 110}));
}

// The limit of 2 comes from the template and holds for typing and for SetText alike: "150" becomes
// "15" and "abc" becomes "ab".
TEST_F(ControlStateTest, AnEditBoxKeepsNoMoreThanItsLimit) {
  ui.Type(111, "150");
  EXPECT_EQ(ui.Text(111), "15");
  ui.Type(111, "15");  // nothing changed, nothing to tell
  EXPECT_EQ(demo.edits, (std::vector<int>{111}));
  demo.SetText(111, "abc");
  EXPECT_EQ(ui.Text(111), "ab");
}

// The commands trace the steps: Enter presses default 112, Escape presses 108 (the template's
// CancelId), and Enter with 108 focused presses 108. Once 108 is disabled, Escape adds nothing and
// Enter goes back to 112.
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

// Radios group with the radios next to them only: check boxes between them end a group and are
// never touched by a click on a radio.
TEST(RadioGroups, AClickChangesOnlyTheRadiosOfItsOwnRun) {
  using K = ControlKind;
  // No control carries NewGroup, so the radio groups 202-203 and 205-206 are separated by nothing
  // but the boxes around them.
  static const DialogTemplate layout{.Name = "Radios", .Controls = {
      {201, K::CheckBox, "one", {0, 0, 40, 10}},
      {202, K::Radio, "a", {0, 10, 40, 10}},
      {203, K::Radio, "b", {0, 20, 40, 10}},
      {204, K::CheckBox, "two", {0, 30, 40, 10}},
      {205, K::Radio, "c", {0, 40, 40, 10}},
      {206, K::Radio, "d", {0, 50, 40, 10}},
      {207, K::ThreeState, "three", {0, 60, 40, 10}},
  }};
  struct Case {
    std::vector<int> Clicks;
    std::vector<int> Checked;  // of 201 .. 207, in id order
  };
  const Case cases[] = {
      {{202}, {201, 202, 204, 207}},
      {{203}, {201, 203, 204, 207}},
      {{202, 203}, {201, 203, 204, 207}},
      {{205}, {201, 204, 205, 207}},
      {{206, 205}, {201, 204, 205, 207}},
      {{203, 206}, {201, 203, 204, 206, 207}},
      {{206, 202, 203}, {201, 203, 204, 206, 207}},
  };
  // A new desktop and window for each case keep the checks of one from leaking into the next.
  for (const Case& c : cases) {
    ScriptDesktop desktop;
    Window window(layout);
    desktop.OpenModeless(window, kNoWindow);
    // The boxes start checked so that a radio click which wrongly cleared one would show. For
    // clicks 206, 202, 203, the last clears 202 alone, leaving 201, 203, 204, 206 and 207.
    for (int id : {201, 204, 207}) window.SetCheck(id, 1);
    Driver ui(desktop, window);
    for (int id : c.Clicks) ui.Click(id);
    std::vector<int> checked;
    for (int id = 201; id <= 207; ++id)
      if (window.Check(id) != 0) checked.push_back(id);
    EXPECT_EQ(checked, c.Checked) << "after clicking " << ::testing::PrintToString(c.Clicks);
  }
}

// The real desktops install no handler: there a debug build stops at the fault and names it, and a
// release build goes on as the window system did.
TEST(UnknownControls, WithoutAHandlerADebugBuildStopsAndAReleaseBuildGoesOn) {
  Demo demo;
#ifdef NDEBUG
  demo.SetText(999, "x");
  EXPECT_EQ(demo.Text(999), "");
#else
  // The death test runs the statement in a child process and matches the text against its error
  // output, so the stop does not end the test run.
  EXPECT_DEATH(demo.SetText(999, "x"), "SetText on control 999, which window \"Demo\" does not have");
#endif
}

// With a handler installed, a bad id is reported and the call returns, in debug builds too.
// SetText, Text and AddItem account for the three failures; HasControl and Control are questions
// and report nothing. The demo is never opened, yet its faults still reach the desktop's handler.
TEST(UnknownControls, AddressingAControlTheTemplateLacksFailsTheScript) {
  ScriptDesktop desktop;
  std::vector<std::string> failures;
  desktop.SetFailureHandler([&failures](const std::string& message) { failures.push_back(message); });
  Demo demo;
  demo.SetText(999, "x");
  EXPECT_EQ(demo.Text(998), "");
  demo.AddItem(997, "line");
  EXPECT_FALSE(demo.HasControl(996)) << "asking is allowed";
  EXPECT_EQ(demo.Control(996), nullptr);
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0], "SetText on control 999, which window \"Demo\" does not have");
  EXPECT_NE(failures[2].find("997"), std::string::npos);
}

}  // namespace
}  // namespace torva
