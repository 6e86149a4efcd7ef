// What a scripted user can and cannot do: only visible, enabled controls of an uncovered window
// act; a press on a modeless window activates it first and a click moves the focus first; menus
// and windows open, close and stack as on the desktop.

#include <gtest/gtest.h>

#include <memory>

#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"
#include "platform/window.h"

namespace torva {
namespace {

// Drives a small main window and an edit window it owns through the scripted desktop, checking
// which input is accepted and in what order the windows hear of it. The fixture's failure handler
// collects refusals as text, so a test can go on after one and inspect the message. Accepted input
// shows up in a log that the Edit windows write from their callbacks. Tests needing other
// behaviour open further windows on the same desktop, mostly small local subclasses.
const DialogTemplate& MainTemplate() {
  static const DialogTemplate t{
      .Name = "Main",
      .Caption = "Main",
      .Menus = {{"&Mech", {{101, "&New..."}, {0, ""}, {111, "&Save", false, false}}},
                {"&Config", {{109, "Save Settings on E&xit", true}}}}};
  return t;
}

// Holds one control for each way input can be refused: 125 is hidden, 128 is disabled and 201 is a
// value field that takes no typing. Changing these flags changes what the refusal table tests.
const DialogTemplate& EditTemplate() {
  static const DialogTemplate t{
      .Name = "EditBox",
      .Caption = "Edit",
      .Width = 245,
      .Height = 242,
      .Face = FontFace::FixedPitch,
      .FontPoints = 10,
      .Controls = {
          {105, ControlKind::Spin, "", {66, 4, 8, 14}},
          {201, ControlKind::Value, "10", {45, 7, 18, 8}, ControlFlags::AlignRight},
          {125, ControlKind::DropDown, "", {213, 72, 28, 50}, ControlFlags::Hidden},
          {126, ControlKind::Button, "&Equipment...", {150, 98, 60, 14}},
          {128, ControlKind::Button, "&Max Armor", {78, 111, 50, 14}, ControlFlags::Disabled},
          {106, ControlKind::Edit, "", {159, 142, 80, 12}, ControlFlags::None, 63},
      }};
  return t;
}

struct Main : Window {
  Main() : Window(MainTemplate()) {}
  void OnCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

// Writes to a log owned by the caller, so several windows can share one sequence; the log must
// outlive the window.
struct Edit : Window {
  explicit Edit(std::vector<std::string>* log) : Window(EditTemplate()), log_(log) {}
  void OnActivate() override { log_->push_back("activate " + Caption()); }
  void OnFocus(int id) override {
    log_->push_back("focus " + std::to_string(id));
    // The list is empty until the focus arrives, so picking "LT" works only if the focus moves
    // before the line is looked up.
    if (id == 125) {  // rebuilt whenever it gets the focus
      ClearItems(125);
      AddItem(125, "RT");
      AddItem(125, "LT");
    }
  }
  void OnSelectionChanged(int id) override { log_->push_back("pick " + Text(id)); }
  // Each step up adds 5 to the number shown in 201. The text must stay numeric, since std::stoi
  // throws on anything else.
  void OnScroll(int id, ScrollAction action, int) override {
    if (id == 105 && action == ScrollAction::LineUp) SetText(201, std::to_string(std::stoi(Text(201)) + 5));
  }
  void OnCommand(int id) override { log_->push_back("command " + std::to_string(id)); }
  std::vector<std::string>* log_;
};

// Declaration order matters: edit takes the address of log, and because members are destroyed in
// reverse, the windows go before the desktop and the log they use. main is opened first so that
// its id can serve as the owner of edit.
class DriverRules : public ::testing::Test {
 protected:
  DriverRules() {
    desktop.SetFailureHandler([this](const std::string& m) { failures.push_back(m); });
    desktop.OpenModeless(main, kNoWindow);
    desktop.OpenModeless(edit, main.Id(), {.FontPoints = 16});
    edit.SetCaption("first");
  }
  std::vector<std::string> failures;
  std::vector<std::string> log;
  ScriptDesktop desktop;
  Main main;
  Edit edit{&log};
  Driver ui{desktop, edit};
};

// A press activates the window even if it is already active, but focus is reported only when it
// moves. The second SpinUp therefore logs just "activate first", as 105 already has the focus. The
// two steps take 201 from 10 through 15 to 20.
TEST_F(DriverRules, APressActivatesTheWindowAndAClickMovesTheFocusFirst) {
  ui.Press(126);
  edit.Show(125, true);
  ui.Select(125, "LT");  // the list rebuilt on focus offers LT
  ui.SpinUp(105);
  ui.SpinUp(105);
  EXPECT_EQ(ui.Text(201), "20");
  EXPECT_EQ(log, (std::vector<std::string>{"activate first", "focus 126", "command 126",
                                           "activate first", "focus 125", "pick LT",
                                           "activate first", "focus 105", "activate first"}));
  EXPECT_TRUE(failures.empty());
}

// Each act must give exactly one failure containing the fragment in named. Press is for buttons
// and Click for other controls, so Click on button 126 is refused.
TEST_F(DriverRules, OnlyVisibleEnabledControlsOfTheRightKindAct) {
  struct Case {
    std::function<void(Driver&)> act;
    const char* named;
  };
  const Case cases[] = {
      {[](Driver& d) { d.Press(128); }, "control 128 of window \"EditBox\": it is disabled"},
      {[](Driver& d) { d.Select(125, 0); }, "control 125 of window \"EditBox\": it is hidden"},
      {[](Driver& d) { d.Press(999); }, "no such control"},
      {[](Driver& d) { d.Click(126); }, "it is a button"},
      {[](Driver& d) { d.Type(201, "x"); }, "it is a value field"},
      {[](Driver& d) { (void)d.Text(4242); }, "read control 4242"},
  };
  for (const Case& c : cases) {
    failures.clear();
    c.act(ui);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.named), std::string::npos) << failures[0];
  }
  // A refused action has no side effects: it neither activates the window nor moves the focus.
  // This also shows that opening the windows logged no activation.
  EXPECT_TRUE(log.empty());
}

TEST_F(DriverRules, AWindowCoveredByAModalDialogTakesNoInput) {
  // Static because the local class below uses it in its constructor, and a local class may not use
  // automatic variables of the enclosing function.
  static const DialogTemplate settings{
      .Name = "Settings",
      .Controls = {{104, ControlKind::Button, "&OK", {10, 10, 30, 14}, ControlFlags::Default}}};
  struct Dialog : Window {
    Dialog() : Window(settings) {}
    void OnCommand(int) override { EndDialog(1); }
  } dialog;
  // Has to be queued before RunModal, which runs this script while the dialog is open. The refused
  // press on the edit window comes first, because pressing 104 ends the dialog, with result 1.
  desktop.ExpectDialog("Settings", [&](Driver& d) {
    ui.Press(126);
    d.Press(104);
  });
  EXPECT_EQ(desktop.RunModal(dialog, main.Id()), 1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("takes no input while dialog \"Settings\" is open"), std::string::npos);
  EXPECT_EQ(desktop.OwnerOf(edit), main.Id());
}

// Item 111 starts disabled, so its first use fails; after EnableMenuItem the second gets through.
// The unknown 555 is the other failure, leaving commands 101 and 111.
TEST_F(DriverRules, MenuCommandsActOnlyWhenEnabled) {
  Driver menu(desktop, main);
  menu.Menu(101);
  menu.Menu(111);
  main.EnableMenuItem(111, true);
  menu.Menu(111);
  menu.Menu(555);
  EXPECT_EQ(main.commands, (std::vector<int>{101, 111}));
  EXPECT_TRUE(main.IsMenuItemChecked(109));
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_NE(failures[0].find("menu command 111 of window \"Main\": it is disabled"), std::string::npos);
}

TEST_F(DriverRules, WindowsStackCloseAndForgetThemselves) {
  EXPECT_EQ(desktop.FontPointsOf(edit), 16);
  // Neither the template nor the opening of main names a size, so this is the default; edit got 16
  // from its opening options.
  EXPECT_EQ(desktop.FontPointsOf(main), 8);
  auto second = std::make_unique<Edit>(&log);
  desktop.OpenModeless(*second, main.Id());
  EXPECT_EQ(desktop.TopWindow(), second.get());
  edit.BringToTop();
  EXPECT_EQ(desktop.TopWindow(), &edit);

  // Made while the window lives and asked after it is gone: a Driver must be able to answer IsOpen
  // once its window object has been destroyed.
  Driver secondUi(desktop, *second);
  second.reset();  // destroying an open window closes it
  EXPECT_FALSE(secondUi.IsOpen());
  EXPECT_EQ(desktop.OpenWindows(), (std::vector<Window*>{&main, &edit}));

  // Destroy closes the window but leaves the object, so the Driver can still be used and reports
  // the press as a failure.
  edit.Destroy();
  EXPECT_FALSE(edit.IsOpen());
  ui.Press(126);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("a closed window"), std::string::npos);
}

// Closing by the frame is a request: the window goes because OnCloseRequest calls Destroy. With
// NoCloseBox the attempt is a failure, and the count of one shows that closing the other window
// caused none.
TEST_F(DriverRules, TheFrameCloseAsksTheWindowUnlessItHasNoCloseBox) {
  static const DialogTemplate noClose{.Name = "EquipmentBox", .Flags = WindowFlags::NoCloseBox};
  struct Boxed : Window {
    Boxed() : Window(noClose) {}
  } boxed;
  struct Closing : Edit {
    using Edit::Edit;
    void OnCloseRequest() override { Destroy(); }
  } closing(&log);
  desktop.OpenModeless(boxed, main.Id());
  desktop.OpenModeless(closing, main.Id());
  Driver(desktop, closing).Close();
  EXPECT_FALSE(closing.IsOpen());
  Driver(desktop, boxed).Close();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("it has no close box"), std::string::npos);
}

// The handler receives the new state on both changes, so the caption set on minimizing is replaced
// again on restoring.
TEST_F(DriverRules, MinimizingTellsTheWindow) {
  struct Minimizing : Edit {
    using Edit::Edit;
    void OnShowStateChanged(ShowState state) override {
      SetCaption(state == ShowState::Minimized ? "Unnamed" : "Mech Edit Session from TORVA.MEC");
    }
  } window(&log);
  desktop.OpenModeless(window, main.Id());
  Driver d(desktop, window);
  d.Minimize();
  EXPECT_EQ(window.Caption(), "Unnamed");
  EXPECT_EQ(window.GetShowState(), ShowState::Minimized);
  d.Restore();
  EXPECT_EQ(window.Caption(), "Mech Edit Session from TORVA.MEC");
}

}  // namespace
}  // namespace torva
