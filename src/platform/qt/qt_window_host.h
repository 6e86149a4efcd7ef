#pragma once
// Shows one Window on the Qt desktop: builds its frame (a dialog; a main window with its menu bar
// and its workspace when the template has a menu bar; a sub-window inside its owner's workspace
// for a child) and its widgets from the template, forwards what the user does to WindowInput,
// and after every handler shows the window's state again (only what changed, and the colours
// its colour rule asks for). Owned by QtDesktop; gone when the window closes.
//
// Activation: what the user presses or picks activates a window (WindowInput::Activate); the
// window manager's own activation changes are never answered, so the program and the window
// manager cannot fight over the focus. Children are activated inside the workspace only.

#include <QObject>
#include <QPainter>
#include <QSize>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/control_state.h"
#include "platform/desktop.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/repaint_cache.h"
#include "platform/window.h"
#include "platform/window_host.h"

class QAction;
class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QScrollBar;

namespace torva {

class QtDesktop;

// A modal dialog the window manager iconified (whatever its frame offers) is shown again soon,
// with the windows it blocks: nothing else could be used meanwhile.
void KeepShown(QWidget* dialog);

class QtWindowHost : public QObject, public WindowHost {
 public:
  // Modeless: a top-level window above its owner; Child: inside the owner's workspace.
  enum class Role { Modal, Modeless, Child, Main };

  // `owner` is the owner's frame, for a child the owner's workspace. `room` is what a main
  // window's workspace must hold when it opens.
  QtWindowHost(QtDesktop& desktop, Window& window, WindowId id, Role role, QWidget* owner,
               int points, WorkspaceRoom room = {});
  ~QtWindowHost() override;

  Window* Target() const { return window_; }  // nullptr once the window has gone
  WindowId Id() const { return id_; }
  QWidget* Top() const { return top_; }
  QMdiArea* Workspace() const { return workspace_; }  // a main window's; else nullptr
  // The owner this child tells when it closes through Destroy(); kNoWindow for others.
  void SetParentWindow(WindowId parent) { parent_ = parent; }
  QWidget* ControlWidget(int id) const;
  int Points() const { return points_; }

  void Show();
  int Exec();       // a modal dialog's nested loop; returns the end code
  void Sync();      // shows whatever changed since the last time
  void Close();     // hides the frame, lets go of the window, deletes itself soon
  // A main window's workspace: lays out its children (Window > Cascade, Tile).
  void Arrange(ChildArrangement how);
  // A top-level window's place and size as the user left them.
  std::optional<WindowPlacement> Placement() const;

  // From the frame.
  void FrameCloseRequested();
  void FrameEscape();
  void FrameEnter();
  void FrameStateChanged();
  void FramePressed();
  // From the drawing surface of a window that draws.
  void SurfacePaint(QPainter& painter);
  void SurfaceResized(QSize size);
  void SurfaceKeyReleased(int qtKey);

  // Runs one piece of user input against the window, then shows the result on every window.
  void Dispatch(const std::function<void(Window&)>& input);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PressKey {
    quint64 Timestamp;
    QPoint Where;
    int Type;
    bool operator==(const PressKey&) const = default;
  };
  struct Shown {
    std::uint64_t Revision = 0;
    std::optional<ControlColors> Colors;
    bool ColorsKnown = false;
  };

  void BuildFrame(QWidget* owner);
  void BuildChildFrame(QMdiArea* area, Qt::WindowFlags flags);
  QSize RoomSize() const;
  void MakeRoomInWorkspace();
  void SubWindowActivated(QMdiSubWindow* window);
  bool IsActiveChild() const;
  void BuildMenus();
  void Wire(std::size_t index);
  void ApplyControl(std::size_t index);
  void ApplyColors();
  void ApplyWindow();
  QPoint ScreenPlace(int x, int y) const;
  void WatchChildren();
  int IndexOf(QWidget* widget) const;
  void ListSelectionChanged(std::size_t index);
  void WireScrollBar(QScrollBar* bar, int id);
  void ScrollAct(QScrollBar* bar, int id, int sliderAction);
  void BuildSurface(QWidget* frame);
  void ApplyFrameBars();

  // WindowHost
  void StateChanged(Window& window) override;
  void EndDialog(Window& window, int code) override;
  void Destroy(Window& window) override;
  void BringToTop(Window& window) override;
  void Detach(Window& window) override;
  ClientArea ClientSize(const Window& window) const override;
  void Repaint(Window& window) override;

  QtDesktop& desktop_;
  Window* window_;
  WindowId id_;
  Role role_;
  int points_;
  QPointer<QWidget> top_;
  QWidget* client_ = nullptr;
  QDialog* dialog_ = nullptr;  // the frame, when it is a dialog; a child's client
  QMdiArea* workspace_ = nullptr;
  WorkspaceRoom room_;
  WindowId parent_ = kNoWindow;
  QWidget* surface_ = nullptr;  // the client area of a window that draws
  RepaintCache surfacePicture_;  // what the surface showed last
  QScrollBar* frameBars_[2] = {nullptr, nullptr};  // horizontal, vertical
  BuiltLayout built_;
  std::vector<Shown> shown_;
  std::map<int, QAction*> actions_;
  std::optional<ControlColors> clientColors_;
  bool clientColorsKnown_ = false;
  std::uint64_t syncedRevision_ = 0;
  std::string shownCaption_;
  std::optional<WindowGeometry> shownGeometry_;
  ShowState shownState_ = ShowState::Normal;
  int shownFocus_ = kNoControl;
  std::optional<PressKey> lastPress_;
  bool syncing_ = false;
  bool executing_ = false;
  bool closed_ = false;
  bool raisePending_ = false;
};

}  // namespace torva
