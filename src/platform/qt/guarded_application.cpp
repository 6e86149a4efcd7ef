/*
 * Catches what event handlers throw at the one place where Qt delivers events, puts it into words
 * and hands them to the reporter.
 */
#include "platform/qt/guarded_application.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <new>

namespace torva {

namespace {

void TellInABox(const std::string& text) {
  std::fprintf(stderr, "forgebay: %s\n", text.c_str());
  QMessageBox::critical(nullptr, QString(), QString::fromStdString(text));
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv), reporter_(TellInABox) {}

void GuardedApplication::SetReporter(std::function<void(const std::string& text)> reporter) {
  // Calling an empty std::function would itself throw, so the default takes its place.
  reporter_ = reporter ? std::move(reporter) : TellInABox;
}

std::string GuardedApplication::DescribeCurrentException() {
  try {
    // Rethrown to be sorted by type, so this may run only inside a catch handler: with no
    // exception in flight, throw ends the program.
    throw;
  } catch (const std::bad_alloc&) {
    return "not enough memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unexpected failure";
  }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const std::string text = "The last command could not be finished: " + DescribeCurrentException() + ".";
    reporter_(text);
    return false;
  }
}

}  // namespace torva
