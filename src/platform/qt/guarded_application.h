#pragma once
// The desktop program's QApplication: an exception that an event handler lets through (a file too
// large for memory, say) stops only the event it came with. It is told in words by the reporter,
// and the program goes on; no exception reaches Qt's event loop, which cannot carry one.

#include <QApplication>

#include <functional>
#include <string>

namespace torva {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  // Tells the user what stopped an event; by default (and after nullptr) a stop box and a line on
  // standard error.
  void SetReporter(std::function<void(const std::string& text)> reporter);

  bool notify(QObject* receiver, QEvent* event) override;

  // The words for the exception being handled.
  static std::string DescribeCurrentException();

 private:
  std::function<void(const std::string&)> reporter_;
};

}  // namespace torva
