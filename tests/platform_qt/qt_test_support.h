#pragma once
// Helpers for the offscreen Qt tests: the application, and a robot that acts on modal dialogs
// while their nested loops run (each step waits until the dialog with its caption is on top).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

#include "platform/qt/qt_application.h"

namespace torva {

// Serves the event loop until `done`, at most `limit`; whether it is done.
inline bool ServeUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// The menu command with this text in the menu with this title of a main window.
inline QAction* MenuCommand(QWidget* frame, const QString& menuTitle, const QString& text) {
  auto* window = qobject_cast<QMainWindow*>(frame);
  if (window == nullptr) return nullptr;
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    if (menu->title() != menuTitle) continue;
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
    }
  }
  return nullptr;
}

class QtTest : public ::testing::Test {
 protected:
  QtTest() { EnsureApplication(); }
};

class ModalRobot {
 public:
  using Act = std::function<void(QWidget* dialog)>;

  ModalRobot() {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(5);
  }
  ~ModalRobot() {
    if (!steps_.empty()) ADD_FAILURE() << "robot steps left over, next for \"" << steps_.front().first.toStdString() << "\"";
  }

  void When(const QString& caption, Act act) { steps_.emplace_back(caption, std::move(act)); }
  bool Done() const { return steps_.empty(); }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (clock_.elapsed() > 10000) {
      // Never hang a test run: give up and end whatever dialog is still open.
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        ADD_FAILURE() << "robot gave up waiting; open dialog \"" << dialog->windowTitle().toStdString() << "\"";
        steps_.clear();
        dialog->QDialog::done(-1);
      }
      return;
    }
    if (modal == nullptr || steps_.empty() || modal->windowTitle() != steps_.front().first) return;
    // Acted on from a timer of its own: a step that opens a nested dialog must not hold up this
    // timer, which has to serve the nested dialog's steps.
    auto act = std::make_shared<Act>(std::move(steps_.front().second));
    steps_.pop_front();
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, [act, target] {
      if (target) (*act)(target);
    });
  }

  QTimer timer_;
  QElapsedTimer clock_;
  std::deque<std::pair<QString, Act>> steps_;
};

inline void TypeInto(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

inline void PressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

}  // namespace torva
