// The chooser's column headings stand over its columns: the heading is drawn in the list's own
// fixed-pitch face and starts where the list's lines start, so "Tons" and "Technology" sit over
// the tonnage and the technology of every line whatever width a letter has on the screen.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QStyle>

#include "platform/qt/control_widgets.h"
#include "qt_test_support.h"
#include "shell/mech_chooser.h"

namespace torva {
namespace {

class ChooserHeadings : public QtTest {};

TEST_F(ChooserHeadings, EachHeadingStartsAtItsColumn) {
  QWidget client;
  const BuiltLayout built = BuildControls(ChooseMechTemplate(), 8, &client);
  QLabel* heading = nullptr;
  QListWidget* list = nullptr;
  for (const BuiltControl& control : built.Controls) {
    if (auto* label = qobject_cast<QLabel*>(control.Widget)) heading = label;
    if (auto* widget = qobject_cast<QListWidget*>(control.Widget)) list = widget;
  }
  ASSERT_NE(heading, nullptr);
  ASSERT_NE(list, nullptr);
  client.show();
  char line[80];
  std::snprintf(line, sizeof line, "%-21s %3d %-12s", "Atlas AS7-D", 100, "Clan");
  list->addItem(QString::fromLatin1(line));
  const QFontMetrics listFont(list->font());
  const QFontMetrics headingFont(heading->font());
  // A line's text starts inside its item by the style's text margin.
  const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int lineStart =
      list->viewport()->mapTo(&client, list->visualItemRect(list->item(0)).topLeft()).x() + textMargin;
  const int headingStart = heading->geometry().x() + heading->contentsRect().x();
  const QString text = heading->text();
  for (const char* word : {"Tons", "Technology"}) {
    const QString column = QString::fromLatin1(line);
    // "Tons" ends over the tonnage's last digit; "Technology" starts with the technology.
    const qsizetype inLine = word == std::string("Tons") ? column.indexOf("100") - 1 : column.indexOf("Clan");
    const qsizetype inHeading = text.indexOf(word);
    ASSERT_GE(inHeading, 0) << word;
    const int headingX = headingStart + headingFont.horizontalAdvance(text.left(inHeading));
    const int lineX = lineStart + listFont.horizontalAdvance(column.left(inLine));
    EXPECT_NEAR(headingX, lineX, 4) << word;
  }
}

}  // namespace
}  // namespace torva
