// The main window's workspace on the offscreen desktop: its children live inside its client area,
// activation among them is the program's own (a press activates, the program raises, nothing
// echoes back and forth), a child that closes tells its owner, which takes the focus, and a window
// closed from inside a handler is freed only when the outermost dispatch returns.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <memory>

#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

const DialogTemplate& MainTemplate() {
  static const DialogTemplate t{.Name = "Main",
                                .Caption = "Main",
                                .Flags = WindowFlags::Resizable,
                                .Menus = {{"&Mech", {{101, "&New..."}, {102, "&Two"}}}}};
  return t;
}

const DialogTemplate& ChildTemplate() {
  static const DialogTemplate t{
      .Name = "Child",
      .Caption = "Child",
      .Width = 245,
      .Height = 242,
      .Face = FontFace::FixedPitch,
      .FontPoints = 10,
      .Flags = WindowFlags::MinimizeBox,
      .Controls = {{kNoControl, ControlKind::Label, "Tonnage", {5, 7, 35, 8}},
                   {126, ControlKind::Button, "&Close", {90, 60, 70, 14}}}};
  return t;
}

struct Child : Window {
  explicit Child(bool* freed = nullptr) : Window(ChildTemplate()), freed_(freed) {}
  ~Child() override {
    if (freed_ != nullptr) *freed_ = true;
  }
  void OnOpen() override { BringToTop(); }
  void OnActivate() override {
    ++activations;
    BringToTop();
  }
  void OnCommand(int id) override {
    if (id == 126 && OnClose) OnClose(*this);
  }
  int activations = 0;
  std::function<void(Child&)> OnClose;
  bool* freed_;
};

struct Main : Window {
  std::optional<ControlColors> ColorsFor(ColorTarget target, int) const override {
    if (target != ColorTarget::Dialog) return std::nullopt;
    return ControlColors{{255, 255, 255}, {0, 0, 255}};
  }
  explicit Main(Desktop& desktop) : Window(MainTemplate()), desktop_(desktop) {
    SetGeometry({50, 50, 350, 190});
  }
  void OnCommand(int id) override {
    // Two children made in one handler, each raising itself as it opens.
    const int count = id == 102 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
      children.push_back(std::make_unique<Child>());
      children.back()->Move(20 * static_cast<int>(children.size()), 20 * static_cast<int>(children.size()));
      desktop_.OpenModeless(*children.back(), Id());
    }
  }
  void OnChildClosed() override {
    ++childClosings;
    BringToTop();
  }
  Desktop& desktop_;
  std::vector<std::unique_ptr<Child>> children;
  int childClosings = 0;
};

void Wait(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class Workspace : public QtTest {
 protected:
  Workspace() {
    desktop.OpenModeless(main, kNoWindow,
                         {.Room = {.Layout = &ChildTemplate(), .FontPoints = 12}});
    frame = qobject_cast<QMainWindow*>(desktop.WidgetOf(main));
    area = frame != nullptr ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
  }
  QMdiSubWindow* FrameOf(const Window& window) const {
    return qobject_cast<QMdiSubWindow*>(desktop.WidgetOf(window));
  }
  void Command(int id) {
    for (QAction* action : frame->menuBar()->actions()) {
      if (action->menu() == nullptr) continue;
      for (QAction* item : action->menu()->actions()) {
        if (item->text() == (id == 101 ? "&New..." : "&Two")) item->trigger();
      }
    }
  }

  QtDesktop desktop;
  Main main{desktop};
  QMainWindow* frame = nullptr;
  QMdiArea* area = nullptr;
};

TEST_F(Workspace, ChildrenLiveInsideTheMainWindowAndItOpensLargeEnoughForOne) {
  ASSERT_NE(area, nullptr);
  Command(101);
  Command(101);
  ASSERT_EQ(main.children.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    QMdiSubWindow* child = FrameOf(*main.children[i]);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->isWindow());
    EXPECT_EQ(child->mdiArea(), area);
    EXPECT_EQ(child->pos(), QPoint(20 * static_cast<int>(i + 1), 20 * static_cast<int>(i + 1)));
  }
  // The room asked for is a 12-point child: its whole frame fits the workspace.
  Child big;
  desktop.OpenModeless(big, main.Id(), {.FontPoints = 12});
  EXPECT_GT(FrameOf(big)->width(), 350);
  EXPECT_GE(area->viewport()->width() + 2, FrameOf(big)->width());
  EXPECT_GE(area->viewport()->height() + 2, FrameOf(big)->height());
}

// A child the program places beyond what the workspace shows, and one it does not place at all
// (the communication window), both open wholly inside the workspace.
TEST_F(Workspace, ChildrenOpenInsideWhatTheWorkspaceShows) {
  ASSERT_NE(area, nullptr);
  const auto inside = [this](const Window& window) {
    QMdiSubWindow* child = FrameOf(window);
    return child != nullptr && QRect(QPoint(0, 0), area->viewport()->size()).contains(child->geometry());
  };
  Child beyond;
  beyond.Move(4000, 3000);
  desktop.OpenModeless(beyond, main.Id());
  EXPECT_TRUE(inside(beyond)) << FrameOf(beyond)->x() << "," << FrameOf(beyond)->y();
  std::vector<std::unique_ptr<Child>> unplaced;
  for (int i = 0; i < 6; ++i) {
    unplaced.push_back(std::make_unique<Child>());
    desktop.OpenModeless(*unplaced.back(), main.Id());
    EXPECT_TRUE(inside(*unplaced.back())) << "unplaced child " << i;
  }
}

// The main window's blue is its workspace's background only: a child in the system's colours
// shows the system's colours, not the blue it stands on.
TEST_F(Workspace, ChildrenTakeNoColoursFromTheWorkspace) {
  EXPECT_EQ(area->background().color(), QColor(0, 0, 255));
  Child child;
  desktop.OpenModeless(child, main.Id());
  QWidget* client = FrameOf(child)->widget();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

TEST_F(Workspace, TwoChildrenMadeInOneHandlerSettleAtOnce) {
  Command(102);
  Wait(200);
  ASSERT_EQ(main.children.size(), 2u);
  // The program raised each as it opened; no activation came back to it to be answered.
  EXPECT_EQ(main.children[0]->activations, 0);
  EXPECT_EQ(main.children[1]->activations, 0);
  EXPECT_EQ(area->activeSubWindow(), FrameOf(*main.children[1]));
}

TEST_F(Workspace, APressActivatesAChildOnceAndItStaysActive) {
  Command(102);
  Child& first = *main.children[0];
  QLabel* label = FrameOf(first)->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(label, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(label, &release);
  Wait(200);
  EXPECT_EQ(first.activations, 1);
  EXPECT_EQ(main.children[1]->activations, 0);
  EXPECT_EQ(area->activeSubWindow(), FrameOf(first));
}

TEST_F(Workspace, AClosedChildTellsItsOwnerWhichTakesTheFocus) {
  Command(102);
  Child& second = *main.children[1];
  second.OnClose = [](Child& self) { self.Destroy(); };
  second.OnCommand(126);
  EXPECT_EQ(main.childClosings, 1);
  EXPECT_FALSE(second.IsOpen());
  Wait(100);
  EXPECT_EQ(QApplication::focusWidget(), frame);
  // A child that goes with its object (the program ending) asks nothing of its owner.
  main.children[0].reset();
  EXPECT_EQ(main.childClosings, 1);
}

TEST_F(Workspace, AWindowClosedInItsOwnHandlerIsFreedWhenTheDispatchReturns) {
  bool freed = false;
  auto owned = std::make_unique<Child>(&freed);
  Child* child = owned.get();
  desktop.OpenModeless(*child, main.Id());
  bool freedDuringHandler = true;
  child->OnClose = [&](Child& self) {
    self.Destroy();
    desktop.DeleteLater(std::move(owned));
    // Still the window's own handler: its object must live on.
    freedDuringHandler = freed;
    self.SetText(126, "gone");
  };
  QWidget* button = desktop.ControlWidget(*child, 126);
  ASSERT_NE(button, nullptr);
  QMetaObject::invokeMethod(button, "click");
  EXPECT_FALSE(freedDuringHandler);
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace torva
