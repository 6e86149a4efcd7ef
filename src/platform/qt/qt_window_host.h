#pragma once
// Shows one Window on the Qt desktop: builds its frame (a dialog, or a main window when the
// template has a menu bar) and its widgets from the template, forwards what the user does to
// WindowInput, and after every handler shows the window's state again (only what changed, and
// the colours its colour rule asks for). Owned by QtDesktop; gone when the window closes.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/control_state.h"
#include "platform/qt/control_widgets.h"
#include "platform/window.h"
#include "platform/window_host.h"

class QAction;
class QDialog;

namespace torva {

class QtDesktop;

class QtWindowHost : public QObject, public WindowHost {
 public:
  enum class Role { Modal, Modeless, Main };

  QtWindowHost(QtDesktop& desktop, Window& window, WindowId id, Role role, QWidget* owner,
               int points);
  ~QtWindowHost() override;

  Window* Target() const { return window_; }  // nullptr once the window has gone
  WindowId Id() const { return id_; }
  Role GetRole() const { return role_; }
  QWidget* Top() const { return top_; }
  QWidget* ControlWidget(int id) const;
  int Points() const { return points_; }

  void Show();
  int Exec();       // a modal dialog's nested loop; returns the end code
  void Sync();      // shows whatever changed since the last time
  void Close();     // hides the frame, lets go of the window, deletes itself soon

  // From the frame.
  void FrameCloseRequested();
  void FrameEscape();
  void FrameEnter();
  void FrameStateChanged();
  void FramePressed();

  // Runs one piece of user input against the window, then shows the result on every window.
  void Dispatch(const std::function<void(Window&)>& input);
  bool IsSyncing() const { return syncing_; }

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
  void BuildMenus();
  void Wire(std::size_t index);
  void ApplyControl(std::size_t index);
  void ApplyColors();
  void ApplyWindow();
  QPoint ScreenPlace(int x, int y) const;
  void WatchChildren();
  int IndexOf(QWidget* widget) const;
  void ListSelectionChanged(std::size_t index);
  void ScrollAct(std::size_t index, int sliderAction);

  // WindowHost
  void StateChanged(Window& window) override;
  void EndDialog(Window& window, int code) override;
  void Destroy(Window& window) override;
  void BringToTop(Window& window) override;
  void Detach(Window& window) override;

  QtDesktop& desktop_;
  Window* window_;
  WindowId id_;
  Role role_;
  int points_;
  QPointer<QWidget> top_;
  QWidget* client_ = nullptr;
  QDialog* dialog_ = nullptr;  // the frame, when it is a dialog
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
};

}  // namespace torva
