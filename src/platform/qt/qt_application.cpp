#include "platform/qt/qt_application.h"

#include <QEvent>
#include <QIcon>
#include <QWindow>
#include <clocale>
#include <utility>

#include "platform/qt/deferred_icon.h"
#include "platform/qt/guarded_application.h"

namespace torva {
namespace {

// Hands the program's icon to the application once the first window has been exposed, after that
// window's paint. A window system that shows window icons reads the icon as it is handed over
// (Qt's SVG icon plugin, the file, a rendering at each of four sizes: some milliseconds on X11);
// handed over before, it would hold up the first paint, for an icon the window manager shows a
// moment later all the same.
class IconAfterFirstExposure : public QObject {
 public:
  explicit IconAfterFirstExposure(QIcon icon) : QObject(QCoreApplication::instance()), icon_(std::move(icon)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || !watched->isWindowType() || !static_cast<QWindow*>(watched)->isExposed())
      return false;
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued, so that the window paints first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          QApplication::setWindowIcon(icon_);
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QIcon icon_;
};

}  // namespace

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
  new IconAfterFirstExposure(DeferredIcon([name = QString::fromStdString(file.string())] { return QIcon(name); }));
}

}  // namespace torva
