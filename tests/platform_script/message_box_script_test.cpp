// Message boxes and the file dialog under a script: recorded with owner, text, caption, icon and
// buttons, answered in order, and any mismatch named.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/script/script_desktop.h"

namespace torva {
namespace {

// Queues expected boxes and file choices on a ScriptDesktop, then makes the calls a program would
// make and compares the answers, the recorded requests and the failure messages. No window is
// opened; the owner is simply a number carried in the request. This yes/no question is shared by
// the tests of matching and of mismatches, so its text, icon and buttons must stay in step with
// their expectations.
const MessageBoxRequest kCloseQuestion{
    .Owner = 3,
    .Text = "You are about to CANCEL and lose any changes you may have made.",
    .Caption = "CANCEL button",
    .Icon = MessageIcon::Question,
    .Buttons = MessageButtons::YesNo};

// Expectations are used up in the order they were queued. The second names just text and answer:
// fields left out are not compared, so the box still matches with its caption, icon and owner.
TEST(MessageBoxScript, BoxesAreRecordedAndAnsweredInOrder) {
  ScriptDesktop desktop;
  desktop.ExpectMessage({.Text = kCloseQuestion.Text, .Caption = "CANCEL button",
                         .Icon = MessageIcon::Question, .Buttons = MessageButtons::YesNo,
                         .Owner = 3, .Answer = MessageAnswer::No});
  desktop.ExpectMessage({.Text = kCloseQuestion.Text, .Answer = MessageAnswer::Yes});
  EXPECT_EQ(desktop.ShowMessageBox(kCloseQuestion), MessageAnswer::No);
  EXPECT_EQ(desktop.ShowMessageBox(kCloseQuestion), MessageAnswer::Yes);
  ASSERT_EQ(desktop.MessageBoxes().size(), 2u);
  EXPECT_EQ(desktop.MessageBoxes()[0].Caption, "CANCEL button");
  EXPECT_EQ(desktop.MessageBoxes()[1].Owner, 3u);
}

// In the first three cases one field differs from the box shown. In the last the box matches, but
// OK is not among its yes/no buttons. The single failure must quote the box shown as well as the
// point of difference, and the caller still gets No so that it can continue.
TEST(MessageBoxScript, AMismatchNamesTheBoxShownAndTheOneExpected) {
  struct Case {
    const char* what;
    ExpectedMessage expected;
    const char* named;
    MessageAnswer answer;  // what the box gets when the failure does not stop the run
  };
  const Case cases[] = {
      {"other text", {.Text = "Saved."}, "the script expected message box \"Saved.\"", MessageAnswer::No},
      {"other icon", {.Text = kCloseQuestion.Text, .Icon = MessageIcon::Error}, "error icon", MessageAnswer::No},
      {"other owner", {.Text = kCloseQuestion.Text, .Owner = 9}, "owner 9", MessageAnswer::No},
      {"answer not offered", {.Text = kCloseQuestion.Text, .Answer = MessageAnswer::Ok},
       "answers OK to message box", MessageAnswer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> failures;
    ScriptDesktop desktop;
    desktop.SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    desktop.ExpectMessage(c.expected);
    EXPECT_EQ(desktop.ShowMessageBox(kCloseQuestion), c.answer);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(c.named), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("You are about to CANCEL"), std::string::npos) << failures[0];
    desktop.Finish();
  }
}

// The fallback is Cancel where offered, otherwise No, otherwise OK; with YesNoCancel, Cancel wins
// over No.
TEST(MessageBoxScript, AnUnexpectedBoxGetsTheAnswerThatLosesNothing) {
  const std::pair<MessageButtons, MessageAnswer> cases[] = {
      {MessageButtons::Ok, MessageAnswer::Ok},
      {MessageButtons::OkCancel, MessageAnswer::Cancel},
      {MessageButtons::YesNo, MessageAnswer::No},
      {MessageButtons::YesNoCancel, MessageAnswer::Cancel},
  };
  for (const auto& [buttons, answer] : cases) {
    int failures = 0;
    ScriptDesktop desktop;
    desktop.SetFailureHandler([&](const std::string&) { ++failures; });
    EXPECT_EQ(desktop.ShowMessageBox({.Text = "Delete?", .Buttons = buttons}), answer);
    EXPECT_EQ(failures, 1);
  }
  // Without a handler the failure is thrown, so the caller gets no answer at all.
  ScriptDesktop strict;
  EXPECT_THROW(strict.ShowMessageBox({.Text = "Could not open the com port."}), ScriptFailure);
}

// The queued answers come back in order, with nullopt for a dialog that yields no file. A third
// request finds the queue empty and throws, which is why the recorded count is checked before it.
TEST(MessageBoxScript, TheFileDialogIsAnsweredFromTheScript) {
  ScriptDesktop desktop;
  desktop.ExpectFileDialog("/tmp/ARMY.MEC");
  desktop.ExpectFileDialog(std::nullopt);
  const FileDialogRequest request{.Title = "Open", .Filter = "Mech Files (*.MEC)"};
  EXPECT_EQ(desktop.ChooseFileToOpen(request), "/tmp/ARMY.MEC");
  EXPECT_EQ(desktop.ChooseFileToOpen(request), std::nullopt);
  EXPECT_EQ(desktop.FileDialogs().size(), 2u);
  EXPECT_THROW(desktop.ChooseFileToOpen(request), ScriptFailure);
}

// Busy calls nest: after two true and one false the desktop is still busy, and the second false
// ends it. Each true therefore needs its own false.
TEST(MessageBoxScript, HelpAndTheBusyCursorAreRecorded) {
  ScriptDesktop desktop;
  desktop.ShowHelpIndex("MECHHELP.HLP");
  desktop.SetBusyCursor(true);
  desktop.SetBusyCursor(true);
  desktop.SetBusyCursor(false);
  EXPECT_TRUE(desktop.IsBusy());
  desktop.SetBusyCursor(false);
  EXPECT_FALSE(desktop.IsBusy());
  EXPECT_EQ(desktop.HelpRequests(), (std::vector<std::string>{"MECHHELP.HLP"}));
}

// A print or a preview paint that throws (the program tells it and goes on) leaves no busy cursor.
TEST(MessageBoxScript, ABusyCursorGoesWithAnExceptionThroughWhatItCovers) {
  ScriptDesktop desktop;
  try {
    // Needs a name: an unnamed temporary would be destroyed at the end of its own statement.
    // Unwinding destroys this object before the catch block is entered, and that takes the busy
    // state away.
    const BusyCursor busy(desktop);
    EXPECT_TRUE(desktop.IsBusy());
    throw std::runtime_error("not enough memory to draw");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(desktop.IsBusy());
}

}  // namespace
}  // namespace torva
