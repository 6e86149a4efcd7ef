#include "platform/qt/qt_application.h"

#include <QIcon>
#include <clocale>

#include "platform/qt/deferred_icon.h"
#include "platform/qt/guarded_application.h"

namespace torva {

QApplication& EnsureApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  // Without a display to show on, draw offscreen (tests, the screenshot command on a server).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static int argc = 1;
  static char name[] = "forgebay";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing Qt down among the program's other statics at exit crashes.
  static auto* application = new GuardedApplication(argc, argv);
  UseProgramNumberFormat();
  return *application;
}

void UseProgramNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }

void UseProgramIcon(const std::filesystem::path& file) {
  QApplication::setWindowIcon(DeferredIcon([name = QString::fromStdString(file.string())] { return QIcon(name); }));
}

}  // namespace torva
