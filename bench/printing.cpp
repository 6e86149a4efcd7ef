// Printing and the preview: one repaint of a whole sheet in the preview at zoom 1.4 (the preview
// surface's painting on a screen-sized image, as the offscreen platform paints a window), the first
// paint after a change, and one printed page sent into a PDF queue of a private CUPS server (Qt's
// PDF of the page and its hand-over to cupsd; what cupsd does afterwards is not timed). The last
// needs root and cups-pdf, like its test.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "../tests/support/private_cups.h"
#include "busy_design.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_print_job.h"
#include "platform/qt/repaint_cache.h"
#include "platform/script/script_desktop.h"
#include "sheets/print_design.h"
#include "sheets/record_sheet.h"
#include "sheets/sheet_canvas.h"
#include "platform/sheet_grid.h"

namespace torva {
namespace {

// The preview surface's way of painting: through its repaint cache, which lays the white ground
// and the sheet.
void PaintPreviewSurface(QImage& screen, RepaintCache& cache, MechEditSession& session, float zoom) {
  QPainter painter(&screen);
  cache.Paint(painter, screen.rect(), {screen.width(), screen.height()},
              [&](DrawDevice& device) { PaintRecordSheet(device, zoom, session, false); });
}

// A repaint after a scroll step (the sheet moved) or an uncovering (not moved), as the preview
// repaints while the user reads the sheet.
void BM_PreviewRepaintAtZoom14(benchmark::State& state) {
  EnsureApplication();
  auto session = BusyDesign("Bench");
  QImage screen(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  RepaintCache cache;
  PaintPreviewSurface(screen, cache, *session, 1.4f);
  SheetCanvas& canvas = CanvasOf(*session);
  int position = 0;
  for (auto _ : state) {
    position = (position + 7) % 101;
    canvas.ScrollX = ((canvas.CellWidth * kSheetColumns - screen.width()) / 100) * position;
    canvas.ScrollY = ((canvas.CellHeight * kSheetRows - screen.height()) / 100) * position;
    PaintPreviewSurface(screen, cache, *session, 1.4f);
  }
  state.counters["pictures"] = cache.PicturesMade();
}
BENCHMARK(BM_PreviewRepaintAtZoom14)->Unit(benchmark::kMillisecond);

// The first paint after the design changed (or the zoom, or the preview opened): the sheet is
// drawn straight onto the surface. With idle: also the picture inked once the program is idle.
void PaintAfterAChange(benchmark::State& state, bool idle) {
  EnsureApplication();
  auto session = BusyDesign("Bench");
  QImage screen(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  RepaintCache cache;
  bool other = false;
  for (auto _ : state) {
    other = !other;
    session->MechName = other ? "Bench II" : "Bench";
    PaintPreviewSurface(screen, cache, *session, 1.4f);
    if (idle) QCoreApplication::processEvents();
  }
  state.counters["pictures"] = cache.PicturesMade();
}
void BM_PreviewPaintAfterAChangeAtZoom14(benchmark::State& state) { PaintAfterAChange(state, false); }
void BM_PreviewPaintAfterAChangeAndIdleInkingAtZoom14(benchmark::State& state) { PaintAfterAChange(state, true); }
BENCHMARK(BM_PreviewPaintAfterAChangeAtZoom14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPaintAfterAChangeAndIdleInkingAtZoom14)->Unit(benchmark::kMillisecond);

// One server for the whole run, repetitions included: libcups reads CUPS_SERVER once, so a second
// server would stay unseen.
testing::PrivateCups& BenchCups() {
  static testing::PrivateCups cups;
  static const bool named = cups.Error().empty() && ::setenv("CUPS_SERVER", cups.Server().c_str(), 1) == 0;
  (void)named;
  return cups;
}

void BM_PrintedPageIntoPdfQueue(benchmark::State& state) {
  testing::PrivateCups& cups = BenchCups();
  if (!cups.Error().empty()) {
    state.SkipWithError(cups.Error().c_str());
    return;
  }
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
  static std::size_t printed = 0;
  printed += static_cast<std::size_t>(state.iterations());
  if (cups.WaitForPdfs(printed, std::chrono::seconds(120)).size() < printed)
    state.SkipWithError("the queue did not write a PDF for every page printed");
}
BENCHMARK(BM_PrintedPageIntoPdfQueue)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
