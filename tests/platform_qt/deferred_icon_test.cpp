// A deferred icon reads its source once, when it is first drawn or measured, and then draws what
// the source draws; the program's icon is such an icon, and comes once a first window is shown.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "platform/qt/deferred_icon.h"
#include "platform/qt/qt_application.h"
#include "qt_test_support.h"
#include "shell/program.h"

namespace torva {
namespace {

class DeferredIconTest : public QtTest {};

QIcon Square() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::darkGreen);
  return QIcon(pixmap);
}

TEST_F(DeferredIconTest, ReadsItsSourceOnceWhenFirstDrawn) {
  int reads = 0;
  const QIcon icon = DeferredIcon([&reads] {
    ++reads;
    return Square();
  });
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(icon.pixmap(16).toImage(), Square().pixmap(16).toImage());
  EXPECT_EQ(icon.actualSize(QSize(32, 32)), Square().actualSize(QSize(32, 32)));
  EXPECT_EQ(icon.availableSizes(), Square().availableSizes());
  EXPECT_EQ(reads, 1);
}

TEST_F(DeferredIconTest, TheProgramIconComesAfterTheFirstPaintAndDrawsTheIconFile) {
  const std::filesystem::path file = std::filesystem::path(TORVA_SOURCE_SHARE_DIR) / kIconInShare;
  ASSERT_TRUE(std::filesystem::exists(file));
  const QIcon before = QApplication::windowIcon();
  UseProgramIcon(file);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::windowIcon().cacheKey(), before.cacheKey()) << "the icon came before any window was shown";

  QWidget window;
  window.resize(40, 30);
  window.show();
  ServeUntil([&] { return QApplication::windowIcon().cacheKey() != before.cacheKey(); });
  ASSERT_NE(QApplication::windowIcon().cacheKey(), before.cacheKey()) << "the shown window brought no icon";
  const QIcon own(QString::fromStdString(file.string()));
  for (const int side : {16, 32, 64})
    EXPECT_EQ(QApplication::windowIcon().pixmap(side).toImage(), own.pixmap(side).toImage()) << side;
  QApplication::setWindowIcon(before);
}

}  // namespace
}  // namespace torva
