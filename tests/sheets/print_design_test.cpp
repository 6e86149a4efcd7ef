// The print job: one document per copy named after the mech, one page each, every copy drawn and
// asked for afresh; a refused sheet aborts its document; Cancel prints nothing and says nothing.
#include "sheets/print_design.h"

#include "model/mech_edit_session.h"
#include "platform/script/recording_printer.h"
#include "platform/script/script_desktop.h"
#include "sample_designs.h"
#include "sheet_test_designs.h"
#include "sheets/heat_sink_placer.h"
#include "sheets/sheet_canvas.h"

namespace torva {
namespace {

using namespace sheet_test;

// Prints through PrintDesign on a scripted desktop, with a RecordingPrinter that keeps the text of
// the documents it was given. Each test prepares a session, queues the answer to the print dialog
// and the message boxes that should follow, prints, and calls Finish so that an expectation not
// met is reported. What was printed, aborted or asked is then read back from the printer and the
// desktop.
constexpr WindowId kMainWindow = 1;
constexpr WindowId kEditWindow = 4;

std::unique_ptr<MechEditSession> Printable(const char* name = "Lancer") {
  auto s = NewDesign(name, InnerSphereMech, 50, 4, 12);
  // Differs from kMainWindow, so a test can tell which of the two windows owns a dialog or
  // message.
  s->Window = kEditWindow;
  Settle(*s);
  return s;
}

TEST(PrintDesign, EachCopyIsADocumentOfOnePageNamedAfterTheMech) {
  auto s = Printable();
  // Offsets such as a scrolled preview leaves behind. If printing kept them, the title would not
  // stand at column 32 and ScrollX would not be 0 afterwards.
  CanvasOf(*s).ScrollX = 300;
  CanvasOf(*s).ScrollY = 40;
  ScriptDesktop desktop;
  RecordingPrinter printer;
  desktop.ExpectPrintDialog(3, printer);
  PrintDesign(desktop, kMainWindow, true, *s, {&desktop});
  desktop.Finish();

  ASSERT_EQ(desktop.PrintDialogs().size(), 1u);
  EXPECT_EQ(desktop.PrintDialogs()[0].Owner, kEditWindow);  // the session's window owns the dialog
  // The request proposes one copy; the three documents come from the script's answer.
  EXPECT_EQ(desktop.PrintDialogs()[0].Copies, 1);
  EXPECT_EQ(printer.Printed(), (std::vector<std::string>{"Lancer", "Lancer", "Lancer"}));
  for (const auto& document : printer.Documents()) {
    ASSERT_EQ(document.Pages.size(), 1u);
    // Printed unscrolled, at paper zoom: the title stands where the sheet puts it.
    EXPECT_NE(document.Pages[0].find("Inner Sphere Mech Damage Sheet"), std::string::npos);
    const std::string& page = document.Pages[0];
    // Row 1 runs from just after the first line break to the next one, so the position found in it
    // is a column.
    const std::size_t row1 = page.find('\n') + 1;  // the title stands on row 1
    EXPECT_EQ(page.substr(row1, page.find('\n', row1) - row1).find("Inner Sphere"), 32u);
  }
  EXPECT_EQ(CanvasOf(*s).ScrollX, 0);
  EXPECT_FALSE(desktop.IsBusy());
  EXPECT_GE(desktop.BusyCursorRequests(), 2);
}

TEST(PrintDesign, CancelOrARefusedSheetPrintsNothing) {
  struct Case {
    const char* What;
    bool Cancel;
    bool Refused;
    bool Interactive;
    int Aborted;
  };
  // Two copies are asked for, so a refused sheet leaves two aborted documents, while cancelling
  // starts none.
  for (const Case& c : {Case{"cancelled", true, false, true, 0}, Case{"refused, asking", false, true, true, 2},
                        Case{"refused, quiet", false, true, false, 2}}) {
    SCOPED_TRACE(c.What);
    auto s = c.Refused ? UnplaceableDoubles() : Printable();
    ScriptDesktop desktop;
    RecordingPrinter printer;
    if (c.Cancel) desktop.ExpectPrintDialogCancelled();
    else desktop.ExpectPrintDialog(2, printer);
    // Asking, each copy says why it is not printed.
    if (c.Refused && c.Interactive)
      for (int copy = 0; copy < 2; ++copy)
        desktop.ExpectMessage({kSplitHeatSinksText, std::string(kSplitHeatSinksCaption), MessageIcon::Exclamation,
                               MessageButtons::Ok, kMainWindow});
    // In the quiet case no message is queued, so a message box would itself fail the test as
    // unexpected.
    PrintDesign(desktop, kMainWindow, c.Interactive, *s, {&desktop});
    desktop.Finish();
    EXPECT_TRUE(printer.Printed().empty());
    EXPECT_EQ(printer.Aborted(), c.Aborted);
    // Documents() keeps aborted documents, while Printed() leaves them out; together they show
    // that the documents were begun but not finished.
    EXPECT_EQ(static_cast<int>(printer.Documents().size()), c.Aborted);
  }
}

TEST(PrintDesign, DesignerPlacementIsAskedOncePerCopy) {
  auto s = Printable("Placed");
  s->DoubleHeatSinks = true;
  Settle(*s);
  ScriptDesktop desktop;
  RecordingPrinter printer;
  desktop.ExpectPrintDialog(2, printer);
  // Queued twice because each of the two copies asks; with one expectation the second question
  // would be unexpected.
  desktop.ExpectMessage({kDesignerPlacementText});
  desktop.ExpectMessage({kDesignerPlacementText});
  ListedHeatSinkPlacer placer(&desktop, {"LT", "LT", "RT", "RT"});
  PrintDesign(desktop, kMainWindow, true, *s, {&desktop, &placer, true});
  desktop.Finish();
  ASSERT_EQ(printer.Printed().size(), 2u);
  for (const auto& document : printer.Documents()) {
    std::size_t sinks = 0;
    for (std::size_t at = document.Pages[0].find("Heat Sink"); at != std::string::npos;
         at = document.Pages[0].find("Heat Sink", at + 1))
      ++sinks;
    // Both pages show 12, so the places chosen for the first copy are not added to those of the
    // second. The count of 4 places left in the session afterwards shows the same.
    EXPECT_EQ(sinks, 12u);
  }
  EXPECT_EQ(s->HeatSinkPlaces.Count(), 4);
}

TEST(PrintDesign, APrinterThatRefusesADocumentIsReported) {
  auto s = Printable("Lost");
  ScriptDesktop desktop;
  RecordingPrinter printer;
  printer.RefuseDocuments(true);
  desktop.ExpectPrintDialog(3, printer);
  // The message is the fixed text followed by the mech's name and a full stop, and it belongs to
  // the main window, not to the session's.
  desktop.ExpectMessage({std::string(kPrinterRefusedText) + "Lost.", std::string(""), MessageIcon::Error,
                         MessageButtons::Ok, kMainWindow});
  PrintDesign(desktop, kMainWindow, true, *s, {&desktop});
  desktop.Finish();  // one message, not one per copy
  // A document the printer refuses is not recorded at all, unlike an aborted one.
  EXPECT_TRUE(printer.Documents().empty());
}

}  // namespace
}  // namespace torva
