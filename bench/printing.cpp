// Printing and the preview: one repaint of a whole sheet in the preview at zoom 1.4 (the painter
// on a screen-sized image, as the offscreen platform paints a window), and one printed page sent
// into a PDF queue of a private CUPS server (Qt's PDF of the page and its hand-over to cupsd; what
// cupsd does afterwards is not timed). The second needs root and cups-pdf, like its test.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "../tests/support/private_cups.h"
#include "busy_design.h"
#include "platform/qt/draw_painter_device.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_print_job.h"
#include "platform/script/script_desktop.h"
#include "sheets/print_design.h"
#include "sheets/record_sheet.h"

namespace torva {
namespace {

void BM_PreviewRepaintAtZoom14(benchmark::State& state) {
  EnsureApplication();
  auto session = BusyDesign("Bench");
  QImage screen(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    screen.fill(Qt::white);  // the window's white ground, erased before each painting
    QPainter painter(&screen);
    QtPainterDevice device(painter, {screen.width(), screen.height()}, 1);
    benchmark::DoNotOptimize(PaintRecordSheet(device, 1.4f, *session, false));
  }
}
BENCHMARK(BM_PreviewRepaintAtZoom14)->Unit(benchmark::kMillisecond);

void BM_PrintedPageIntoPdfQueue(benchmark::State& state) {
  testing::PrivateCups cups;
  if (!cups.Error().empty()) {
    state.SkipWithError(cups.Error().c_str());
    return;
  }
  ::setenv("CUPS_SERVER", cups.Server().c_str(), 1);
  EnsureApplication();
  auto session = BusyDesign("Bench");
  ScriptDesktop desktop;
  std::unique_ptr<PrintJob> job = PrinterJob(cups.Queue(), 1);
  if (job == nullptr) {
    state.SkipWithError("Qt does not see the private queue");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(PrintCopies(desktop, job->Device(), 1, kNoWindow, false, *session, {&desktop}));
  }
  // cupsd's own work is not timed: the queue is drained only after the timed loop.
  cups.WaitForPdfs(static_cast<std::size_t>(state.iterations()), std::chrono::seconds(120));
}
BENCHMARK(BM_PrintedPageIntoPdfQueue)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
