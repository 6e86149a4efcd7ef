// An exception that an event handler lets through stops that event alone: it is told in words and
// the program goes on with the next event.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/guarded_application.h"
#include "platform/qt/qt_application.h"

namespace torva {
namespace {

// Posts three events in a row to an object whose handler throws on the first two and counts the
// third. One sendPostedEvents call delivers them all in posting order, so the count reaches 1 only
// if neither exception escaped that call. The reporter gathers the messages, which shows that each
// failure was told once and in order.
class Thrower : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::bad_alloc();
    if (event->type() == QEvent::Type(QEvent::User + 1)) throw std::runtime_error("the disk went away");
    if (event->type() == QEvent::Type(QEvent::User + 2)) ++handled;
    return QObject::event(event);
  }
  int handled = 0;
};

TEST(GuardedApplication, AnExceptionFromAnEventHandlerIsToldAndTheLoopGoesOn) {
  auto* application = dynamic_cast<GuardedApplication*>(&EnsureApplication());
  ASSERT_NE(application, nullptr) << "the program's application is not the guarded one";
  std::vector<std::string> told;
  application->SetReporter([&](const std::string& text) { told.push_back(text); });
  Thrower thrower;
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
  QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 2)));
  QCoreApplication::sendPostedEvents(&thrower);
  EXPECT_EQ(thrower.handled, 1);
  // Running out of memory gets wording of its own, while the other exception is told with its own
  // text.
  EXPECT_EQ(told, (std::vector<std::string>{"The last command could not be finished: not enough memory.",
                                             "The last command could not be finished: the disk went away."}));
  // The reporter refers to the local vector, so it is taken off before that vector goes away.
  application->SetReporter(nullptr);
}

}  // namespace
}  // namespace torva
