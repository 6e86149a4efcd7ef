// The main window's habits as a program of many documents, under Openbox with the real pointer
// and keys: Ctrl+Z and Ctrl+Y undo and redo in the window in front, the active design is the one
// in front after a minimise (and Mech > Close closes that one), the first start holds three
// cascaded edit windows inside the workspace, Window > Cascade and Tile keep every window inside
// it, Ctrl+F6 and Ctrl+Tab go to the next design, minimised bars stay above the windows, and the
// main window comes back where the user left it.

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "forgebay_on_x.h"

namespace torva::testing {
namespace {

// Where the minimise button of a child's title bar is, on the screen.
QPoint MinimizeButton(QMdiSubWindow* child) {
  QStyleOptionTitleBar title;
  title.initFrom(child);
  title.titleBarFlags = child->windowFlags();
  title.titleBarState = child->windowState();
  title.subControls = QStyle::SC_All;
  const int height = child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, child);
  title.rect = QRect(0, 0, child->width(), height);
  const QRect button = child->style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarMinButton, child);
  return child->mapToGlobal(button.center());
}

class WorkspaceHabits : public ForgebayOnX {
 protected:
  QMdiSubWindow* FrameOf(const EditSessionWindow* window) {
    return qobject_cast<QMdiSubWindow*>(Desktop().WidgetOf(*window));
  }
  // Every shown child lies wholly inside what the workspace shows.
  bool AllInside() {
    const QSize view = Workspace()->viewport()->size();
    for (QMdiSubWindow* child : Workspace()->subWindowList()) {
      if (child->isVisible() && !QRect(QPoint(0, 0), view).contains(child->geometry())) return false;
    }
    return true;
  }
  // Mech > New three times with the pointer, once the main window is active.
  bool ThreeNewDesigns(DesktopRobot& r) {
    if (!r.WaitUntilActive("the main window to be active", MainFrame())) return false;
    for (std::size_t count = 1; count <= 3; ++count) {
      if (!r.ClickMenu(MainFrame(), "&Mech", "&New...")) return false;
      if (!r.WaitFor("edit window " + std::to_string(count),
                     [&] { return Program().Sessions().SessionList().size() == count; }))
        return false;
    }
    r.Settle();
    return true;
  }
};

TEST_F(WorkspaceHabits, AfterAMinimiseTheDesignInFrontIsTheOneMechCloseCloses) {
  StartWith({});
  Robot().Run([&](DesktopRobot& r) {
    if (!ThreeNewDesigns(r)) return;
    EditSessionWindow* oldest = r.OnGui([&] { return Program().Sessions().SessionList().front(); });
    EditSessionWindow* newest = r.OnGui([&] { return Program().Sessions().SessionList().back(); });
    // Ctrl+Z and Ctrl+Y in the window in front undo and redo its last change.
    r.Click(r.OnGui([&] { return QPointer<QWidget>(Desktop().ControlWidget(*newest, kXLEngineBox)); }));
    r.WaitFor("XL Engine to be checked", [&] { return newest->Session().XLEngine; });
    r.Key("ctrl+z");
    r.WaitFor("Ctrl+Z to undo it", [&] { return !newest->Session().XLEngine && !newest->IsChecked(kXLEngineBox); });
    r.Key("ctrl+y");
    r.WaitFor("Ctrl+Y to redo it", [&] { return newest->Session().XLEngine; });
    r.Key("ctrl+shift+z");
    r.Key("ctrl+z");
    r.WaitFor("undone again", [&] { return !newest->Session().XLEngine && !newest->Session().Changed; });
    // The newest is in front; minimise it with its title bar's button.
    r.ClickAt(r.OnGui([&] { return MinimizeButton(FrameOf(newest)); }));
    r.WaitFor("the newest window to be minimised", [&] { return FrameOf(newest)->isMinimized(); });
    r.Settle();
    r.OnGui([&] {
      EditSessionWindow* active = Program().Sessions().ActiveSession();
      r.Check(active != nullptr && active != newest, "a shown window to be active, not the minimised one");
      r.Check(active == oldest, "the first shown window of the list to be active");
      r.Check(Workspace()->activeSubWindow() == FrameOf(active), "the workspace to show the active window active");
      r.Check(Workspace()->subWindowList(QMdiArea::StackingOrder).back() == FrameOf(newest) ||
                  Workspace()->subWindowList(QMdiArea::StackingOrder).back() == FrameOf(active),
              "nothing to cover the minimised bar or the active window");
    });
    if (!r.ClickMenu(MainFrame(), "&Mech", "&Close")) return;
    r.WaitFor("two edit windows", [&] { return Program().Sessions().SessionList().size() == 2; });
    r.OnGui([&] {
      const auto& left = Program().Sessions().SessionList();
      r.Check(std::find(left.begin(), left.end(), oldest) == left.end(), "Close to close the window in front");
      r.Check(std::find(left.begin(), left.end(), newest) != left.end(), "the minimised window to stay");
    });
  });
}

TEST_F(WorkspaceHabits, WindowsStayInsideTheWorkspaceAndTheWindowMenuGoesRound) {
  StartWith({});
  Robot().Run([&](DesktopRobot& r) {
    if (!ThreeNewDesigns(r)) return;
    r.Check(r.OnGui([&] { return AllInside(); }), "three cascaded windows to fit the first start's workspace");
    const auto& windows = Program().Sessions().SessionList();

    r.ClickMenu(MainFrame(), "&Window", "&Tile");
    r.Settle();
    r.Check(r.OnGui([&] { return AllInside(); }), "tiled windows inside the workspace");
    r.ClickMenu(MainFrame(), "&Window", "&Cascade");
    r.Settle();
    r.OnGui([&] {
      r.Check(AllInside(), "cascaded windows inside the workspace");
      r.Check(FrameOf(windows[0])->pos() != FrameOf(windows[1])->pos(), "cascaded windows apart");
      r.Check(Program().Sessions().ActiveSession() == windows[2], "the active window to stay active");
      r.Check(Workspace()->activeSubWindow() == FrameOf(windows[2]), "and on top");
    });

    // The numbered lines, the active one checked.
    r.OnGui([&] {
      std::vector<std::string> lines;
      for (QAction* action : MainFrame()->findChildren<QAction*>()) {
        if (action->isVisible() && action->text().startsWith('&') && action->text().size() > 1 &&
            action->text()[1].isDigit())
          lines.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
      }
      std::sort(lines.begin(), lines.end());
      r.Check(lines == std::vector<std::string>{"&1 Unnamed", "&2 Unnamed", "&3 Unnamed *"},
              "three numbered lines with the third checked");
    });

    // Next, from the keyboard, in the edit window that has it.
    r.Key("ctrl+F6");
    r.WaitFor("Ctrl+F6 to make the first window active", [&] { return Program().Sessions().ActiveSession() == windows[0]; });
    r.Key("ctrl+Tab");
    r.WaitFor("Ctrl+Tab to make the second window active", [&] { return Program().Sessions().ActiveSession() == windows[1]; });
    r.Settle();
    r.Check(r.OnGui([&] { return Workspace()->activeSubWindow() == FrameOf(windows[1]); }),
            "the workspace to show the second window active");

    // A minimised bar stays above the windows after another window is brought up.
    r.ClickAt(r.OnGui([&] { return MinimizeButton(FrameOf(windows[1])); }));
    r.WaitFor("the second window to be minimised", [&] { return FrameOf(windows[1])->isMinimized(); });
    r.ClickMenu(MainFrame(), "&Window", "&3 Unnamed");
    r.Settle();
    r.OnGui([&] {
      r.Check(Program().Sessions().ActiveSession() == windows[2], "the line to make its window active");
      r.Check(Workspace()->subWindowList(QMdiArea::StackingOrder).back() == FrameOf(windows[1]),
              "the minimised bar above the other windows");
    });
  });
}

TEST_F(WorkspaceHabits, TheMainWindowComesBackWhereTheUserLeftIt) {
  const std::filesystem::path place = Folder() / "config" / "torva" / "forgebay-window";
  StartWith({}, {}, place);
  QRect left;
  Robot().Run([&](DesktopRobot& r) {
    if (!r.WaitUntilActive("the main window to be active", MainFrame())) return;
    // Where the user would drag and size it.
    r.OnGui([&] {
      MainFrame()->move(150, 120);
      MainFrame()->resize(900, 640);
    });
    r.WaitFor("the main window to take its new size", [&] { return MainFrame()->width() == 900; });
    r.Settle();
    left = r.OnGui([&] { return QRect(MainFrame()->pos(), MainFrame()->size()); });
    r.Key("alt+f");
    r.Key("x");
    r.WaitFor("the program to end", [&] { return !Program().Main().IsOpen(); });
  });
  Stop();
  ASSERT_TRUE(std::filesystem::exists(place));
  StartWith({}, {}, place);
  Robot().Run([&](DesktopRobot& r) {
    if (!r.WaitUntilActive("the main window to be active again", MainFrame())) return;
    r.Settle();
    r.OnGui([&] {
      const QRect now(MainFrame()->pos(), MainFrame()->size());
      r.Check(now.size() == left.size(), "the size the user left");
      r.Check((now.topLeft() - left.topLeft()).manhattanLength() <= 4, "the place the user left");
    });
    // Maximised, and back maximised.
    r.OnGui([&] { MainFrame()->showMaximized(); });
    r.WaitFor("the main window maximised", [&] { return MainFrame()->isMaximized(); });
    r.Settle();
    r.Key("alt+f");
    r.Key("x");
    r.WaitFor("the program to end", [&] { return !Program().Main().IsOpen(); });
  });
  Stop();
  StartWith({}, {}, place);
  Robot().Run([&](DesktopRobot& r) {
    r.WaitFor("the main window to open maximised", [&] { return MainFrame() != nullptr && MainFrame()->isMaximized(); });
  });
}

}  // namespace
}  // namespace torva::testing
