// Nested modal dialogs driven from a test's script: each shown dialog takes the next expectation,
// a dialog that ends while opening is never shown, and surprises or missing dialogs are named.

#include <gtest/gtest.h>

#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"
#include "platform/window.h"

namespace torva {
namespace {

// Runs a Box window through ScriptDesktop::RunModal and checks the code it returns, the order of
// the script callbacks and the text of the failures. A test queues its expectations first;
// RunModal then opens the window and hands the matching callback a Driver, whose presses reach
// Box::OnCommand and so EndDialog. Button 3 calls RunModal again from inside that handler, so the
// outer callback waits in Press until the inner dialog has ended. Tests that expect failures
// collect them in a Collected instead of letting them be thrown.
DialogTemplate BoxTemplate(std::string name) {
  return DialogTemplate{
      .Name = std::move(name),
      .Caption = "Box",
      .Width = 100,
      .Height = 60,
      .CancelId = 2,
      .Controls = {
          {1, ControlKind::Button, "&OK", {10, 40, 30, 14}, ControlFlags::Default},
          {2, ControlKind::Button, "&Cancel", {50, 40, 30, 14}},
          {3, ControlKind::Button, "&More...", {10, 10, 30, 14}},
      }};
}

const DialogTemplate& Outer() { static const DialogTemplate t = BoxTemplate("Outer"); return t; }
const DialogTemplate& Inner() { static const DialogTemplate t = BoxTemplate("Inner"); return t; }

// OK ends with 1, Cancel with 0, More... runs the inner dialog and ends with 10 + its code.
struct Box : Window {
  Box(const DialogTemplate& t, Desktop& desktop, bool endsAtOnce = false)
      : Window(t), desktop_(desktop), endsAtOnce_(endsAtOnce) {}
  void OnOpen() override {
    // 7 differs from the 1 and 0 of OK and Cancel, so the test can tell this ending from a button
    // press.
    if (endsAtOnce_) EndDialog(7);
  }
  void OnCommand(int id) override {
    if (id == 1) EndDialog(1);
    if (id == 2) EndDialog(0);
    if (id == 3) {
      // The inner box lives on this handler's stack, which works because RunModal returns only
      // after it has ended. Cancelled with 0, it makes this box end with 10 + 0 = 10.
      Box inner(Inner(), desktop_);
      innerCode = desktop_.RunModal(inner, Id());
      EndDialog(10 + innerCode);
    }
  }
  Desktop& desktop_;
  bool endsAtOnce_;
  // Starts at a value neither OK nor Cancel gives, so an inner run that ended with 0 differs from
  // one that never took place.
  int innerCode = -100;
};

struct Collected {
  std::vector<std::string> failures;
  // The handler captures this, so a Collected must outlive each desktop that may still report to
  // it.
  ScriptDesktop::FailureHandler Handler() {
    return [this](const std::string& m) { failures.push_back(m); };
  }
};

TEST(ModalScript, NestedDialogsTakeTheirScriptsInOrder) {
  ScriptDesktop desktop;
  std::vector<std::string> seen;
  desktop.ExpectDialog("Outer", [&](Driver& outer) {
    seen.push_back("outer");
    outer.Press(3);
    seen.push_back("outer again");
  });
  desktop.ExpectDialog("Inner", [&](Driver& inner) {
    seen.push_back("inner");
    // The outer RunModal has not returned yet, but the current modal window is the innermost one.
    EXPECT_EQ(desktop.CurrentModal(), &inner.Target());
    inner.PressEscape();
  });
  Box outer(Outer(), desktop);
  EXPECT_EQ(desktop.RunModal(outer, kNoWindow), 10);
  EXPECT_EQ(outer.innerCode, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner", "outer again"}));
  EXPECT_EQ(desktop.DialogsShown(), (std::vector<std::string>{"Outer", "Inner"}));
  EXPECT_TRUE(desktop.AllExpectationsMet());
  EXPECT_EQ(desktop.CurrentModal(), nullptr);
  EXPECT_TRUE(desktop.OpenWindows().empty());
}

TEST(ModalScript, ADialogThatEndsWhileOpeningIsNeverShown) {
  ScriptDesktop desktop;
  // No expectation is queued: a dialog that got as far as being shown would be an unexpected one
  // and fail the run.
  Box box(Outer(), desktop, /*endsAtOnce=*/true);
  EXPECT_EQ(desktop.RunModal(box, kNoWindow), 7);
  EXPECT_TRUE(desktop.DialogsShown().empty());
}

TEST(ModalScript, ADialogRunsAgainAfterItEnded) {
  ScriptDesktop desktop;
  desktop.ExpectDialog("Outer", [](Driver& d) { d.Press(1); });
  desktop.ExpectDialog("Outer", [](Driver& d) { d.Press(2); });
  Box box(Outer(), desktop);
  EXPECT_EQ(desktop.RunModal(box, kNoWindow), 1);
  EXPECT_EQ(desktop.RunModal(box, kNoWindow), 0);
}

TEST(ModalScript, SurprisesAndLeftoversAreNamed) {
  struct Case {
    const char* what;
    std::function<void(ScriptDesktop&)> script;
    const char* failureNames;
  };
  const Case cases[] = {
      {"nothing expected", [](ScriptDesktop&) {}, "unexpected dialog \"Outer\""},
      {"another dialog expected",
       [](ScriptDesktop& d) { d.ExpectDialog("Inner", {}); }, "the script expected dialog \"Inner\""},
      {"a message expected",
       [](ScriptDesktop& d) { d.ExpectMessage({.Text = "Saved."}); }, "message box \"Saved.\""},
      {"left open", [](ScriptDesktop& d) { d.ExpectDialog("Outer", [](Driver&) {}); },
       "dialog \"Outer\" is still open after its script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Collected collected;
    ScriptDesktop desktop;
    desktop.SetFailureHandler(collected.Handler());
    c.script(desktop);
    Box box(Outer(), desktop);
    // The handler returns instead of throwing, so RunModal comes back, with the same code for a
    // wrong expectation as for a dialog left open.
    EXPECT_EQ(desktop.RunModal(box, kNoWindow), kUnexpectedDialogCode);
    ASSERT_EQ(collected.failures.size(), 1u);
    EXPECT_NE(collected.failures[0].find(c.failureNames), std::string::npos) << collected.failures[0];
    desktop.Finish();  // an expectation the surprise did not take is still owed
  }
}

TEST(ModalScript, AnExpectationThatNeverHappenedFailsAtTheEnd) {
  // Declared outside the block because the failure is reported when the desktop is destroyed at
  // the closing brace.
  Collected collected;
  {
    ScriptDesktop desktop;
    desktop.SetFailureHandler(collected.Handler());
    desktop.ExpectDialog("LocationBox", {});
    desktop.ExpectMessage({.Text = "Link already established.", .Caption = "Info"});
  }
  // Both leftovers arrive in one failure text, which is why the two checks below search the same
  // string.
  ASSERT_EQ(collected.failures.size(), 1u);
  EXPECT_NE(collected.failures[0].find("dialog \"LocationBox\""), std::string::npos);
  EXPECT_NE(collected.failures[0].find("\"Link already established.\", caption \"Info\""),
            std::string::npos);
}

TEST(ModalScript, FailuresThrowUnlessAHandlerIsSet) {
  ScriptDesktop desktop;
  Box box(Outer(), desktop);
  EXPECT_THROW(desktop.RunModal(box, kNoWindow), ScriptFailure);
  EXPECT_EQ(desktop.CurrentModal(), nullptr);  // unwound
  EXPECT_FALSE(box.IsOpen());
}

}  // namespace
}  // namespace torva
