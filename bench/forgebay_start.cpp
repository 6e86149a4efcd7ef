// Forgebay's start to a usable main window on the Qt desktop (offscreen when no display is set):
// the settings read from the start folder, the main window built with its menu, shown and painted.
// The first run also makes the Qt application (fonts, platform plugin), as a real start does; the
// repeated one measures what each further start of the shell costs once Qt is loaded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_desktop.h"
#include "shell/program.h"

namespace torva {
namespace {

void StartOnce(const QTemporaryDir& folder) {
  QtDesktop desktop;
  Forgebay program(desktop, StartOptions{.Arguments = {"TORVA.MEC"},
                                         .StartFolder = folder.path().toStdString()});
  program.Open();
  QApplication::processEvents();
  QWidget* frame = desktop.WidgetOf(program.Main());
  if (frame == nullptr) std::abort();
  frame->repaint();  // the first paint, done now rather than left to the loop
  benchmark::DoNotOptimize(frame);
}

void BM_FirstStartWithQtApplication(benchmark::State& state) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QTemporaryDir folder;
  for (auto _ : state) {
    EnsureApplication();
    StartOnce(folder);
  }
}
// One iteration only: a process has one Qt application, made here on first use.
BENCHMARK(BM_FirstStartWithQtApplication)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWithQtLoaded(benchmark::State& state) {
  EnsureApplication();
  QTemporaryDir folder;
  for (auto _ : state) StartOnce(folder);
}
BENCHMARK(BM_StartWithQtLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
