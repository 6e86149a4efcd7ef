#pragma once
// The style of the whole program: the platform's own, except that the icons of the overflow
// buttons of menu bars and tool bars are read from their image files when first drawn. Every menu
// bar makes such a button when it is made, and reading its image wakes the image-format plugins,
// which the first paint of a main window never needs: its menu bar is wide enough for its menus.

#include <QProxyStyle>

namespace torva {

class ProgramStyle : public QProxyStyle {
 public:
  ProgramStyle();

  // Installs the style for the whole application once (a style set by the user, with -style or
  // QT_STYLE_OVERRIDE, stays the one under it).
  static void Install();

  // The name of the platform style under this one (the style new widgets are drawn with).
  static QString PlatformStyleName();
  // A new platform style, the base of a style of our own: taken by name, so that a style chosen
  // for the whole program is kept.
  static QStyle* NewPlatformStyle();

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace torva
