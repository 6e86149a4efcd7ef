// Forgebay's start to a usable main window on the Qt desktop (offscreen when no display is set):
// the settings read from the start folder, the main window built with its menu, shown and painted.
//
// A first start is measured only as a fresh process makes it: each iteration starts this program
// anew (a child told to start once), which loads Qt, makes the application (fonts, platform
// plugin) and the window, and says when the window is painted; the time runs from the spawn to
// that moment. The start folder is there before the start, as a user's folder is: this program
// makes it and hands it to the child, and since nothing is stored in it before the program ends,
// every start is a first start. The repeated start, with Qt already loaded in this process, is
// reported apart.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "os/process_info.h"
#include "paired_runs.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_desktop.h"
#include "shell/program.h"

extern char** environ;

namespace torva {
namespace {

using bench::Median;

constexpr char kStartOnce[] = "--start-once";
constexpr char kBareOnce[] = "--bare-window-once";

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Serves events until the window's first paint is done: the one the window system asks for when
// it first shows the window, as in a user's start. A paint forced at once would paint a window
// that is not shown yet where a window manager maps it; forced after the first, it would wait for
// the X server to take the first image out of the shared memory both paint into.
void ServeUntilFirstPaint(QWidget* window) {
  struct PaintSeen : QObject {
    bool Seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      Seen = Seen || event->type() == QEvent::Paint;
      return false;
    }
  } paint;
  window->installEventFilter(&paint);
  // The paint's own event is served whole (the window, its children, the flush to the screen)
  // before processEvents returns.
  QTimer never;  // a window never shown gives no start to report
  QObject::connect(&never, &QTimer::timeout, [] { std::abort(); });
  never.start(10000);
  while (!paint.Seen) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window->removeEventFilter(&paint);
}

void StartOnce(const std::string& folder) {
  QtDesktop desktop;
  Forgebay program(desktop, StartOptions{.Arguments = {"TORVA.MEC"}, .StartFolder = folder});
  program.Open();
  QWidget* frame = desktop.WidgetOf(program.Main());
  if (frame == nullptr) std::abort();
  ServeUntilFirstPaint(frame);
  benchmark::DoNotOptimize(frame);
}

// The child: one start from nothing in the start folder given, with the program's icon as
// Forgebay's main sets it, then the moment the window stood painted on standard output.
[[noreturn]] void StartOnceAndReport(const char* folder) {
  EnsureApplication();
  const auto icon =
      FindShareFile(QApplication::applicationDirPath().toStdString(), TORVA_SOURCE_SHARE_DIR, kIconInShare);
  if (!icon.empty()) UseProgramIcon(icon);
  StartOnce(folder);
  std::printf("%.9f\n", Now());
  std::fflush(stdout);
  std::_Exit(0);  // what happens after the window is up is not part of a start
}

// The yardstick: the barest Qt program with what a first paint of a main window needs, a menu bar
// and one text label, made and painted the same way in a fresh process.
[[noreturn]] void BareWindowOnceAndReport() {
  EnsureApplication();
  QMainWindow window;
  window.menuBar()->addMenu("&File")->addAction("E&xit");
  window.setCentralWidget(new QLabel("Ironfield"));
  window.show();
  ServeUntilFirstPaint(&window);
  std::printf("%.9f\n", Now());
  std::fflush(stdout);
  std::_Exit(0);
}

// Starts this program anew with one word (and the start folder) and returns the seconds from the
// spawn to the moment the child reports its window painted; nothing when it does not.
std::optional<double> TimeOneStart(const std::string& self, const char* word, const std::string& folder) {
  int channel[2];
  if (pipe(channel) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  std::string argument = word;
  std::string startFolder = folder;
  char* argv[] = {const_cast<char*>(self.c_str()), argument.data(), startFolder.data(), nullptr};
  const double start = Now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
  close(channel[1]);
  char text[64] = {};
  const ssize_t got = read(channel[0], text, sizeof text - 1);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::strtod(text, nullptr) - start;
}

// Forgebay's first start against the bare window's, one after the other in every iteration; the
// medians of both and their ratio are reported.
void BM_FirstStartInAFreshProcess(benchmark::State& state) {
  std::error_code error;
  std::string self = torva::os::ExecutablePath(error).string();
  if (error || self.empty()) {
    state.SkipWithError("cannot find this program to start it again");
    return;
  }
  const QTemporaryDir folder;
  if (!folder.isValid()) {
    state.SkipWithError("cannot make a start folder");
    return;
  }
  const std::string startFolder = folder.path().toStdString();
  std::vector<double> ours, bare;
  for (auto _ : state) {
    const auto yardstick = TimeOneStart(self, kBareOnce, startFolder);
    const auto start = TimeOneStart(self, kStartOnce, startFolder);
    if (!yardstick || !start) {
      state.SkipWithError("the started program did not report a painted window");
      return;
    }
    bare.push_back(*yardstick);
    ours.push_back(*start);
    state.SetIterationTime(*start);
  }
  state.counters["forgebay_ms"] = Median(ours) * 1e3;
  state.counters["bare_window_ms"] = Median(bare) * 1e3;
  state.counters["ratio"] = Median(bare) > 0 ? Median(ours) / Median(bare) : 0;
}
BENCHMARK(BM_FirstStartInAFreshProcess)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartWithQtLoaded(benchmark::State& state) {
  EnsureApplication();
  const QTemporaryDir folder;
  for (auto _ : state) StartOnce(folder.path().toStdString());
}
BENCHMARK(BM_StartWithQtLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], torva::kStartOnce) == 0) torva::StartOnceAndReport(argv[2]);
  if (argc > 1 && std::strcmp(argv[1], torva::kBareOnce) == 0) torva::BareWindowOnceAndReport();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
