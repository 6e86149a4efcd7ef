// Printing for real: the program's print job sends a design's record sheet, two copies, to a PDF
// queue of a CUPS server the test starts itself, and the PDFs that arrive hold one page each with
// the mech's name and the sheet's fixed texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/design_builder.h"
#include "../support/private_cups.h"
#include "command_output.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_print_job.h"
#include "platform/script/script_desktop.h"
#include "sheets/print_design.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(CupsPrinting, EachCopyArrivesAsAOnePagePdfWithTheSheetsTexts) {
  PrivateCups cups;
  ASSERT_EQ(cups.Error(), "") << "the private CUPS server could not start";
  // Qt's printer support asks the server CUPS_SERVER names; it must be set before Qt first looks.
  ::setenv("CUPS_SERVER", cups.Server().c_str(), 1);
  EnsureApplication();

  auto session = NewDesign("Kestrel KS-2", InnerSphereMech, 50, 4, 12);
  Install(*session, "Medium Laser", "RA");
  Settle(*session);
  std::unique_ptr<PrintJob> job = PrinterJob(cups.Queue(), 2);
  ASSERT_NE(job, nullptr) << "Qt does not see the queue " << cups.Queue();
  ScriptDesktop desktop;  // no message box may come
  EXPECT_TRUE(PrintCopies(desktop, job->Device(), job->Copies(), kNoWindow, true, *session, {&desktop}));
  job.reset();

  const auto pdfs = cups.WaitForPdfs(2, std::chrono::seconds(60));
  ASSERT_EQ(pdfs.size(), 2u) << cups.Log();
  for (const auto& pdf : pdfs) {
    SCOPED_TRACE(pdf.string());
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    const std::size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    const std::string text = CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* expected : {"Kestrel KS-2", "Inner Sphere Mech Damage Sheet", "Armor Diagram", "Heat Scale",
                                 "Weapons:", "Medium Laser", "Engine Hits:"})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

}  // namespace
}  // namespace torva
