// The print dialog under a script: answered with copies on the test's own device, or cancelled,
// and never shown unexpected without failing.

#include <gtest/gtest.h>

#include "platform/script/script_desktop.h"

namespace torva {
namespace {

// Checks how ChoosePrinter answers, first on a ScriptDesktop with queued answers, then on a
// desktop that does not override it. CountingDevice accepts each call and counts documents, so a
// test can see that a job draws on the very device given to the script. Answers are used up in the
// order they were queued.
struct CountingDevice : DrawDevice {
  PageDots PageSize() const override { return {1000, 1400}; }
  bool SelectFixedFont(int, int) override { return true; }
  FontCell SelectedFontCell() const override { return {8, 14}; }
  void ReleaseFont() override {}
  void Text(int, int, std::string_view) override { ++texts; }
  void Line(int, int, int, int) override {}
  void Box(int, int, int, int) override {}
  // The comma expression counts the document and still returns true, which tells the caller that
  // the document has begun.
  bool BeginDocument(std::string_view) override { return ++documents, true; }
  bool BeginPage() override { return true; }
  void EndPage() override {}
  bool EndDocument() override { return true; }
  void AbortDocument() override {}
  int texts = 0;
  int documents = 0;
};

TEST(PrintDialogScript, AnsweredWithCopiesOnTheTestsDeviceOrCancelled) {
  ScriptDesktop desktop;
  CountingDevice printer;
  desktop.ExpectPrintDialog(3, printer);
  desktop.ExpectPrintDialogCancelled();
  std::unique_ptr<PrintJob> job = desktop.ChoosePrinter({.Owner = 4});
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->Copies(), 3);
  job->Device().BeginDocument("Pale Lantern PL-9");
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(desktop.ChoosePrinter({}), nullptr);
  // The cancelled request is recorded as well as the answered one.
  ASSERT_EQ(desktop.PrintDialogs().size(), 2u);
  EXPECT_EQ(desktop.PrintDialogs()[0].Owner, 4u);
  // Both answers are used up and no failure handler is set, so the third request throws.
  EXPECT_THROW(desktop.ChoosePrinter({}), ScriptFailure);
}

TEST(PrintDialogScript, ADesktopWithoutPrintersNeverPrints) {
  // Leaves ChoosePrinter alone, so the call below reaches Desktop's own version, which answers
  // with no job.
  struct Bare : Desktop {
    int RunModal(Window&, WindowId, const OpenOptions&) override { return 0; }
    void OpenModeless(Window&, WindowId, const OpenOptions&) override {}
    int RunEventLoop() override { return 0; }
    void Quit(int) override {}
    MessageAnswer ShowMessageBox(const MessageBoxRequest&) override { return MessageAnswer::Ok; }
    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest&) override { return {}; }
    void ShowHelpIndex(const std::string&) override {}
    void SetBusyCursor(bool) override {}
  } bare;
  EXPECT_EQ(bare.ChoosePrinter({}), nullptr);
}

}  // namespace
}  // namespace torva
