// Qt takes the desktop's locale for the C library when it starts; the desktop sets the number
// format back, so that the figures of edit windows, ratios and record sheets keep their point.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

class NumberFormat : public QtTest {};

TEST_F(NumberFormat, TheDesktopKeepsThePointUnderADecimalCommaLocale) {
  // As Qt leaves it on a desktop that speaks German.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
  QtDesktop desktop;
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", 5.5);
  EXPECT_EQ(std::string(text), "5.50");
}

}  // namespace
}  // namespace torva
