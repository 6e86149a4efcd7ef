// Forgebay on Wayland: a headless Weston of this program's own, Qt's wayland platform, and one
// flow of the program through its real windows: the main window opens, the chooser opens a design
// into an edit window, the equipment dialog opens over it and closes, and File > Exit ends the
// program with 0. Nothing may be written to the console on the way: where Wayland forbids what
// the program asks (a top-level window placed at a point, a window activated), the program does
// without it quietly. When Weston cannot start, every test fails with the reason.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform_qt/qt_test_support.h"
#include "../support/temp_folder.h"
#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_desktop.h"
#include "shell/program.h"

extern char** environ;

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

// A headless Weston on a socket of its own, in a runtime folder of its own.
class Weston {
 public:
  // Empty when it runs; otherwise why it does not.
  std::string Start() {
    std::string pattern = (fs::temp_directory_path() / "torva-wayland-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return "no runtime folder could be made";
    runtime_ = pattern;
    const std::string log = (runtime_ / "weston.log").string();
    const std::string socket = "torva-test";
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> words = {"weston", "--backend=headless-backend.so", "--socket=" + socket,
                                      "--width=1920", "--height=1080", "--idle-time=0", "--log=" + log};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed = ::posix_spawnp(&pid_, "weston", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return "weston could not be started (is Debian's weston installed?): " + std::string(strerror(failed));
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(runtime_ / socket)) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return "weston ended at once; its log:\n" + ReadLog();
      }
      if (clock.elapsed() > 10000) return "weston made no socket in 10 s; its log:\n" + ReadLog();
      ::usleep(20000);
    }
    ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    return {};
  }

  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    std::error_code error;
    if (!runtime_.empty()) fs::remove_all(runtime_, error);
  }

 private:
  std::string ReadLog() const {
    std::ifstream in(runtime_ / "weston.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path runtime_;
  pid_t pid_ = -1;
};

std::string& StartFailure() {
  static std::string failure;
  return failure;
}

// Everything Qt would have written to the console.
std::vector<std::string>& ConsoleLines() {
  static std::vector<std::string> lines;
  return lines;
}

void KeepConsoleLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg) return;
  ConsoleLines().push_back(std::string(context.category ? context.category : "") + ": " + text.toStdString());
}

// Serves events until the window is shown by the compositor (it has configured and exposed it).
bool WaitExposed(QWidget* widget) {
  return ServeUntil([widget] {
    QWidget* top = widget != nullptr ? widget->window() : nullptr;
    return top != nullptr && top->windowHandle() != nullptr && top->windowHandle()->isExposed() && widget->isVisible();
  });
}

void ClickButton(QWidget* dialog, const QString& text) {
  for (auto* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->text() == text) {
      button->click();
      return;
    }
  }
  ADD_FAILURE() << "no button " << text.toStdString() << " in \"" << dialog->windowTitle().toStdString() << "\"";
}

TEST(ForgebayOnWayland, ChooserEditWindowAndEquipmentDialogOpenAndTheProgramEndsCleanly) {
  ASSERT_EQ(StartFailure(), "");
  ASSERT_EQ(QGuiApplication::platformName(), "wayland");
  TempFolder folder;
  fs::copy_file(TORVA_SAMPLES_FILE, folder / "TORVA.MEC");
  ConsoleLines().clear();

  QtDesktop desktop;
  Forgebay program(desktop, StartOptions{.Arguments = {(folder / "TORVA.MEC").string()}, .StartFolder = folder.path()});
  program.Open();
  QWidget* frame = desktop.WidgetOf(program.Main());
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitExposed(frame)) << "the main window was never shown";

  bool chooserShown = false;
  ModalRobot robot;
  robot.When("Choose one of the following mechs.", [&](QWidget* dialog) {
    chooserShown = WaitExposed(dialog);
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 0);
    list->item(0)->setSelected(true);
    ClickButton(dialog, "&OK");
  });
  MenuCommand(frame, "&Mech", "&Open...")->trigger();
  EXPECT_TRUE(chooserShown) << "the chooser was never shown";
  EditSessionWindow* edit = program.Sessions().ActiveSession();
  ASSERT_NE(edit, nullptr) << "the chooser opened no edit window";
  QWidget* editWidget = desktop.WidgetOf(*edit);
  ASSERT_TRUE(WaitExposed(editWidget)) << "the edit window was never shown";

  bool equipmentShown = false;
  bool overTheProgram = false;
  robot.When("Equipment Selection and Placement", [&](QWidget* dialog) {
    equipmentShown = WaitExposed(dialog);
    overTheProgram = dialog->windowHandle() != nullptr && dialog->windowHandle()->transientParent() != nullptr;
    ClickButton(dialog, "&Cancel");
  });
  auto* equipment = qobject_cast<QAbstractButton*>(desktop.ControlWidget(*edit, kEquipmentButton));
  ASSERT_NE(equipment, nullptr);
  equipment->click();
  EXPECT_TRUE(equipmentShown) << "the equipment dialog was never shown";
  EXPECT_TRUE(overTheProgram) << "the equipment dialog is not a dialog of the program's window";
  EXPECT_TRUE(robot.Done());

  // Exit asks before the changes the dialog may have left are lost.
  if (edit->Session().Changed) robot.When("Query End Sessions", [](QWidget* box) { ClickButton(box, "&Yes"); });
  QTimer::singleShot(0, [frame] { MenuCommand(frame, "&File", "E&xit")->trigger(); });
  EXPECT_EQ(program.Run(), 0);
  // Windows closed inside the loop are freed once it has returned.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(ConsoleLines(), std::vector<std::string>{}) << "the program wrote to the console";
}

}  // namespace
}  // namespace torva::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as the build does to register them) needs no compositor.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  torva::testing::Weston weston;
  torva::testing::StartFailure() = weston.Start();
  int code = 0;
  {
    std::unique_ptr<QApplication> application;
    static int qtArgc = 1;
    static char name[] = "forgebay";
    static char* qtArgv[] = {name, nullptr};
    if (torva::testing::StartFailure().empty()) {
      qputenv("QT_QPA_PLATFORM", "wayland");
      qunsetenv("DISPLAY");
      // Qt's wayland platform starts the system's GL driver although Forgebay draws without GL.
      // Mesa's llvmpipe, the software driver it takes here, keeps an allocation from its start in
      // a module it unloads again before the end, which the leak checker then finds and cannot
      // name (so no suppression can); its softpipe driver does not.
      qputenv("GALLIUM_DRIVER", "softpipe");
      qInstallMessageHandler(torva::testing::KeepConsoleLine);
      application = std::make_unique<QApplication>(qtArgc, qtArgv);
    }
    code = RUN_ALL_TESTS();
  }
  weston.Stop();
  return code;
}
