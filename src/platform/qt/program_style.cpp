#include "platform/qt/program_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>

#include "platform/qt/deferred_icon.h"

namespace torva {

ProgramStyle::ProgramStyle() : QProxyStyle(NewPlatformStyle()) {}

void ProgramStyle::Install() {
  if (dynamic_cast<ProgramStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new ProgramStyle());
}

QStyle* ProgramStyle::NewPlatformStyle() { return QStyleFactory::create(PlatformStyleName()); }

// The name of the style in use, or of the style under a program style already installed, which
// has none of its own.
QString ProgramStyle::PlatformStyleName() {
  const QStyle* style = QApplication::style();
  if (const auto* program = dynamic_cast<const ProgramStyle*>(style)) style = program->baseStyle();
  return style->name();
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
    return DeferredIcon([base = QPointer<QStyle>(baseStyle()), icon] {
      return base != nullptr ? base->standardIcon(icon) : QIcon();
    });
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace torva
