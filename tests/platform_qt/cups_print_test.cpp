// Printing for real: the program's print job sends a design's record sheet, two copies, to a PDF
// queue of a CUPS server the test starts itself, and the PDFs that arrive hold one page each with
// the mech's name and the sheet's fixed texts; the server leaves nothing behind.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../support/design_builder.h"
#include "../support/private_cups.h"
#include "../support/scoped_variable.h"
#include "command_output.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_print_job.h"
#include "platform/script/script_desktop.h"
#include "sheets/print_design.h"

namespace torva {
namespace {

using namespace torva::testing;

// Whether a settings file of the queue's name lies in the system's CUPS folder.
bool SystemFolderHolds(const std::string& queue) {
  return std::filesystem::exists(std::filesystem::path("/etc/cups") / ("cups-pdf-" + queue + ".conf"));
}

TEST(CupsPrinting, EachCopyArrivesAsAOnePagePdfWithTheSheetsTexts) {
  std::optional<PrivateCups> server(std::in_place);
  PrivateCups& cups = *server;
  ASSERT_EQ(cups.Error(), "") << "the private CUPS server could not start";
  // The server keeps to its own folder; only where no mount namespace can be had does the queue's
  // settings file go beside the system's.
  EXPECT_EQ(SystemFolderHolds(cups.Queue()), cups.InSystemFolder());
  // Qt's printer support asks the server CUPS_SERVER names; it must be set before Qt first looks.
  const ScopedVariable cupsServer("CUPS_SERVER", cups.Server());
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

  // Stopped, it leaves nothing behind: no server, no settings, no folder.
  const std::string queue = cups.Queue();
  const pid_t process = cups.ServerProcess();
  const std::filesystem::path folder = cups.OutputFolder().parent_path();
  server.reset();
  EXPECT_NE(::kill(process, 0), 0);
  EXPECT_FALSE(SystemFolderHolds(queue));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace torva
