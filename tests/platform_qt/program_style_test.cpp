// The program's style defers reading the overflow buttons' icons to their first use; what they
// draw then is what the platform style draws.

#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <QToolButton>
#include <memory>

#include "platform/qt/program_style.h"
#include "qt_test_support.h"

namespace torva {
namespace {

class ProgramStyleTest : public QtTest {};

std::unique_ptr<QStyle> PlatformStyle() {
  return std::unique_ptr<QStyle>(ProgramStyle::NewPlatformStyle());
}

TEST_F(ProgramStyleTest, OverflowIconsDrawWhatThePlatformStyleDraws) {
  ProgramStyle style;
  const std::unique_ptr<QStyle> platform = PlatformStyle();
  ASSERT_NE(platform, nullptr);
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(static_cast<int>(which));
    const QIcon deferred = style.standardIcon(which);
    const QIcon own = platform->standardIcon(which);
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(32, 32)}) {
      EXPECT_EQ(deferred.actualSize(size), own.actualSize(size));
      EXPECT_EQ(deferred.pixmap(size).toImage(), own.pixmap(size).toImage());
      EXPECT_EQ(deferred.pixmap(size, 2.0).toImage(), own.pixmap(size, 2.0).toImage());
      EXPECT_EQ(deferred.pixmap(size, QIcon::Disabled).toImage(), own.pixmap(size, QIcon::Disabled).toImage());
    }
  }
}

TEST_F(ProgramStyleTest, AMenuBarsOverflowButtonShowsThePlatformIcon) {
  ProgramStyle::Install();
  ASSERT_FALSE(ProgramStyle::PlatformStyleName().isEmpty());
  QMenuBar bar;
  auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(overflow, nullptr);
  // The icon is the program style's, read when drawn, not one the platform style made at once.
  ASSERT_NE(dynamic_cast<const ProgramStyle*>(overflow->style()), nullptr);
  const QIcon own = PlatformStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  EXPECT_EQ(overflow->icon().pixmap(16).toImage(), own.pixmap(16).toImage());
}

}  // namespace
}  // namespace torva
