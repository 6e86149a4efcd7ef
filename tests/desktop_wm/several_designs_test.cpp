// Several designs open at once under Openbox, driven with the real pointer: three designs opened
// through the chooser, then the main menu's Mech > Close. The menu opens, the active window
// settles, each remaining edit window shows its own design, and the main window has the keyboard
// after the chooser and after the close.

#include <QListWidget>
#include <QMdiSubWindow>
#include <atomic>
#include <map>

#include "forgebay_on_x.h"

namespace torva::testing {
namespace {

// Counts the changes of the window manager's active window from a given moment.
class ActiveWindowWatch {
 public:
  explicit ActiveWindowWatch(XSession& x) : x_(x), log_(x.Folder() / "active-window.log") {
    x_.StartBeside({"xprop", "-root", "-spy", "_NET_ACTIVE_WINDOW"}, log_);
  }
  ~ActiveWindowWatch() { x_.StopBeside(); }
  void Mark() { mark_ = Lines(); }
  // Each change prints one line; the first line is the value when the watch began.
  int ChangesSinceMark() const { return Lines() - mark_; }

 private:
  int Lines() const {
    std::ifstream in(log_);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  XSession& x_;
  std::filesystem::path log_;
  int mark_ = 0;
};

TEST_F(ForgebayOnX, ThreeDesignsFromTheChooserThenMechCloseFromTheMainMenu) {
  const std::map<std::string, int> tonnages{{"Alpha", 20}, {"Bravo", 35}, {"Charlie", 55}};
  StartWith({{"Alpha", 20}, {"Bravo", 35}, {"Charlie", 55}});
  ActiveWindowWatch watch(X());
  std::atomic<int> workspaceActivations = 0;
  // Disconnected when the test body ends: tearing the program down activates windows too, after
  // the counter is gone.
  struct Disconnect {
    QMetaObject::Connection connection;
    ~Disconnect() { QObject::disconnect(connection); }
  } const countActivations{
      QObject::connect(Workspace(), &QMdiArea::subWindowActivated,
                       [&workspaceActivations](QMdiSubWindow*) { ++workspaceActivations; })};
  const QPointer<QWidget> frame = MainFrame();
  const unsigned long mainWindowId = frame->winId();

  Robot().Run([&](DesktopRobot& r) {
    if (!r.WaitUntilActive("the main window to be active", frame)) return;
    if (!r.ClickMenu(frame, "&Mech", "&Open...")) return;
    const QPointer<QWidget> chooser = r.WaitForDialog("Choose one of the following mechs.");
    if (chooser == nullptr) return;
    const QPointer<QListWidget> list = r.OnGui([&] { return QPointer<QListWidget>(chooser->findChild<QListWidget*>()); });
    const QPointer<QWidget> lines = r.OnGui([&] { return QPointer<QWidget>(list->viewport()); });
    for (int line = 0; line < 3; ++line) {
      const QPoint at = r.OnGui([&] { return list->visualItemRect(list->item(line)).center(); });
      r.Click(lines, at);
    }
    r.WaitFor("three lines selected", [&] { return list->selectedItems().size() == 3; });
    r.Click(r.Button(chooser, "&OK"));
    if (!r.WaitFor("three edit windows", [&] {
          return Program().Sessions().SessionList().size() == 3 && QApplication::activeModalWidget() == nullptr;
        })) {
      return;
    }
    r.WaitFor("the main window to have the keyboard after the chooser", [&] { return MainHasTheFocus(); });
    r.Settle();
    r.Check(X().ActiveWindow() == mainWindowId, "the window manager to show the main window active");

    // The menu opens at the first click, and Close closes the active (last opened) design.
    if (!r.ClickMenu(frame, "&Mech", "&Close")) return;
    watch.Mark();
    const int activationsAfterInput = workspaceActivations;
    r.WaitFor("two edit windows", [&] { return Program().Sessions().SessionList().size() == 2; });
    r.Settle(std::chrono::milliseconds(1500));
    r.Check(watch.ChangesSinceMark() <= 2, "at most two changes of the active window after the click, saw " +
                                               std::to_string(watch.ChangesSinceMark()));
    r.Check(workspaceActivations - activationsAfterInput <= 2,
            "at most two activations in the workspace after the click, saw " +
                std::to_string(workspaceActivations - activationsAfterInput));

    r.OnGui([&] {
      const auto& windows = Program().Sessions().SessionList();
      int shown = 0;
      for (QMdiSubWindow* child : Workspace()->subWindowList()) shown += child->isVisible() ? 1 : 0;
      r.Check(shown == 2, "two edit windows on the screen, saw " + std::to_string(shown));
      for (const EditSessionWindow* window : windows) {
        const std::string name = ShownText(*window, kNameBox);
        r.Check(window->Session().MechName == name, "the window of " + name + " to hold its own design");
        const auto it = tonnages.find(name);
        r.Check(it != tonnages.end() && name != "Charlie", "a remaining design, not " + name);
        if (it != tonnages.end()) {
          r.Check(ShownText(*window, kTonnageField) == std::to_string(it->second),
                  "the window of " + name + " to show its tonnage " + std::to_string(it->second));
        }
      }
      r.Check(Program().Sessions().ActiveSession() == windows.front(), "the oldest window to be active");
    });
    r.WaitFor("the main window to have the keyboard after the close", [&] { return MainHasTheFocus(); });
    r.Check(X().ActiveWindow() == mainWindowId, "the window manager to keep the main window active");
  });
}

}  // namespace
}  // namespace torva::testing
