#pragma once
// A robot that uses the program the way a person does, on a private X server with a window
// manager (x_session.h): it moves the real pointer and presses real keys through xdotool (XTest),
// while the program's event loop runs on the test's main thread as it would in the program.
// The robot's script runs on a thread of its own, so it can go on while a modal dialog's nested
// loop runs; it looks at the program only on the main thread (OnGui), between events.
//
//   DesktopRobot robot(x);
//   robot.Run([&](DesktopRobot& r) {
//     r.ClickMenu(mainFrame, "&Mech", "&New...");
//     r.WaitFor("an edit window", [&] { return program.Sessions().SessionList().size() == 1; });
//     r.Check(r.OnGui([&] { return label->text(); }) == "10", "the tonnage shows 10");
//   });
//   // Run() returns when the script has ended; every failure has been reported to the test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "x_session.h"

namespace torva::testing {

class DesktopRobot {
 public:
  explicit DesktopRobot(XSession& x) : x_(x) {}

  // Runs the script to its end (or until `limit`, when the script is told to stop) while this
  // thread serves events; then reports what went wrong as test failures.
  void Run(const std::function<void(DesktopRobot&)>& script,
           std::chrono::milliseconds limit = std::chrono::seconds(90)) {
    QEventLoop loop;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
      script(*this);
      finished = true;
      QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this] {
      Fail("the script did not end in time");
      stopping_ = true;
    });
    guard.start(static_cast<int>(limit.count()));
    if (!finished) loop.exec();
    // A script told to stop ends soon; the events it still waits for are served meanwhile.
    while (!finished) QApplication::processEvents(QEventLoop::AllEvents, 20);
    worker.join();
    std::lock_guard lock(mutex_);
    for (const std::string& failure : failures_) ADD_FAILURE() << failure;
    failures_.clear();
  }

  // ---- Looking: `look` runs on the main thread between events (also inside nested loops).
  template <class Look>
  auto OnGui(Look look) -> decltype(look()) {
    using Result = decltype(look());
    if constexpr (std::is_void_v<Result>) {
      QMetaObject::invokeMethod(qApp, [&] { look(); }, Qt::BlockingQueuedConnection);
    } else {
      Result result{};
      QMetaObject::invokeMethod(qApp, [&] { result = look(); }, Qt::BlockingQueuedConnection);
      return result;
    }
  }

  // Waits until `condition` (looked at on the main thread) holds; a failure naming `what` if it
  // does not within `limit`.
  bool WaitFor(const std::string& what, const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!stopping_) {
      if (OnGui([&] { return condition(); })) return true;
      if (std::chrono::steady_clock::now() > until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Fail("waited in vain for " + what);
    return false;
  }

  // Waits until `window` is the active window. A window manager under load can miss a new
  // window's first activation; then the robot clicks on the window, as a user would.
  bool WaitUntilActive(const std::string& what, const QPointer<QWidget>& window) {
    const auto active = [&] { return window != nullptr && window->isActiveWindow(); };
    for (int attempt = 0; attempt < 3 && !stopping_; ++attempt) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!stopping_ && std::chrono::steady_clock::now() < until) {
        if (OnGui([&] { return active(); })) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      Click(window);
    }
    return WaitFor(what, active);
  }

  void Check(bool holds, const std::string& what) {
    if (!holds) Fail("expected " + what);
  }

  void Fail(const std::string& failure) {
    std::lock_guard lock(mutex_);
    failures_.push_back(failure);
  }
  bool Stopping() const { return stopping_; }

  // Lets the program and the window manager do whatever they still do on their own.
  void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(700)) {
    std::this_thread::sleep_for(time);
    OnGui([] {});
  }

  // ---- Acting, with the real pointer and keyboard.
  void ClickAt(QPoint global) {
    // xdotool's --sync waits for a motion that never comes when the pointer is there already.
    if (OnGui([] { return QCursor::pos(); }) != global)
      Xdo({"mousemove", "--sync", std::to_string(global.x()), std::to_string(global.y())});
    Xdo({"click", "1"});
    ++inputs_;
  }
  // A click at the middle of a widget (or at `at` inside it).
  void Click(const QPointer<QWidget>& widget, std::optional<QPoint> at = std::nullopt) {
    const std::optional<QPoint> where = OnGui([&]() -> std::optional<QPoint> {
      if (widget == nullptr || !widget->isVisible()) return std::nullopt;
      return widget->mapToGlobal(at.value_or(widget->rect().center()));
    });
    if (!where) {
      Fail("a widget to click was not on the screen");
      return;
    }
    ClickAt(*where);
  }
  // Keys as xdotool names them: "alt+m", "Escape", "ctrl+w".
  void Key(const std::string& keys) {
    Xdo({"key", "--clearmodifiers", keys});
    ++inputs_;
  }
  void Type(const std::string& text) {
    Xdo({"type", "--delay", "20", text});
    ++inputs_;
  }
  int Inputs() const { return inputs_; }

  // Opens a menu of the main window's menu bar with a click on its title, waits until it shows,
  // and clicks the item. False (and a failure) when the menu or the item does not show.
  bool ClickMenu(const QPointer<QWidget>& frame, const QString& title, const QString& item) {
    QPointer<QMenu> menu;
    const std::optional<QPoint> titleAt = OnGui([&]() -> std::optional<QPoint> {
      for (QMenuBar* bar : frame->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
          if (action->text() != title || action->menu() == nullptr) continue;
          menu = action->menu();
          return bar->mapToGlobal(bar->actionGeometry(action).center());
        }
      }
      return std::nullopt;
    });
    if (!titleAt) {
      Fail("no menu " + title.toStdString() + " on the menu bar");
      return false;
    }
    ClickAt(*titleAt);
    if (!WaitFor("the menu " + title.toStdString() + " to open",
                 [&] { return menu != nullptr && menu->isVisible(); })) {
      return false;
    }
    const std::optional<QPoint> itemAt = OnGui([&]() -> std::optional<QPoint> {
      for (QAction* action : menu->actions()) {
        if (action->text() == item) return menu->mapToGlobal(menu->actionGeometry(action).center());
      }
      return std::nullopt;
    });
    if (!itemAt) {
      Fail("no item " + item.toStdString() + " in the menu " + title.toStdString());
      return false;
    }
    ClickAt(*itemAt);
    return true;
  }

  // Clicks a command that stands on the menu bar itself (no menu under it).
  bool ClickMenuCommand(const QPointer<QWidget>& frame, const QString& title) {
    const std::optional<QPoint> at = OnGui([&]() -> std::optional<QPoint> {
      if (frame == nullptr) return std::nullopt;
      for (QMenuBar* bar : frame->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
          if (action->text() == title && action->menu() == nullptr && bar->isVisible())
            return bar->mapToGlobal(bar->actionGeometry(action).center());
        }
      }
      return std::nullopt;
    });
    if (!at) {
      Fail("no command " + title.toStdString() + " on the menu bar");
      return false;
    }
    ClickAt(*at);
    return true;
  }

  // The push button with this text in `window` (a dialog or a frame), or nullptr.
  QPointer<QWidget> Button(const QPointer<QWidget>& window, const QString& text) {
    return OnGui([&]() -> QPointer<QWidget> {
      if (window == nullptr) return nullptr;
      for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible()) return button;
      }
      return nullptr;
    });
  }

  // The modal dialog on top, once one with this caption shows.
  QPointer<QWidget> WaitForDialog(const QString& caption) {
    QPointer<QWidget> found;
    WaitFor("the dialog \"" + caption.toStdString() + "\"", [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal->windowTitle() != caption || !modal->isVisible()) return false;
      found = modal;
      return true;
    });
    return found;
  }

 private:
  void Xdo(std::vector<std::string> words) {
    words.insert(words.begin(), "xdotool");
    const ToolResult result = x_.Run(words);
    if (result.ExitCode != 0) Fail("xdotool failed: " + result.Output);
  }

  XSession& x_;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> inputs_ = 0;
  std::mutex mutex_;
  std::vector<std::string> failures_;
};

}  // namespace torva::testing
