// The chooser's column headings stand over its columns on the screen: "Tons" over the tonnage
// and "Technology" over the technology of a line, not drifting off as the letters add up.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <map>

#include "platform/qt/control_widgets.h"
#include "qt_test_support.h"
#include "shell/mech_chooser.h"

namespace torva {
namespace {

class ChooserHeadings : public QtTest {};

TEST_F(ChooserHeadings, EachHeadingStartsAtItsColumn) {
  QWidget client;
  const BuiltLayout built = BuildControls(ChooseMechTemplate(), 8, &client);
  std::map<QString, QLabel*> headings;
  QListWidget* list = nullptr;
  for (const BuiltControl& control : built.Controls) {
    if (auto* label = qobject_cast<QLabel*>(control.Widget)) headings[label->text()] = label;
    if (auto* widget = qobject_cast<QListWidget*>(control.Widget)) list = widget;
  }
  ASSERT_NE(list, nullptr);
  client.show();
  char text[80];
  std::snprintf(text, sizeof text, "%-21s %3d %-12s", "Pale Lantern PL-9", 100, "Clan");
  const QString line = QString::fromLatin1(text);
  list->addItem(line);
  // A line's text starts inside its item by the style's text margin.
  const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const int lineStart =
      list->viewport()->mapTo(&client, list->visualItemRect(list->item(0)).topLeft()).x() + textMargin;
  const QFontMetrics listFont(list->font());
  // "Tons" ends over the tonnage's last digit; the others start with their column.
  const std::pair<QString, qsizetype> columns[] = {
      {"Mech name", 0}, {"Tons", line.indexOf("100") - 1}, {"Technology", line.indexOf("Clan")}};
  for (const auto& [heading, column] : columns) {
    ASSERT_TRUE(headings.count(heading)) << heading.toStdString();
    QLabel* label = headings[heading];
    const int headingX = label->geometry().x() + label->contentsRect().x();
    const int lineX = lineStart + listFont.horizontalAdvance(line.left(column));
    EXPECT_NEAR(headingX, lineX, 4) << heading.toStdString();
  }
}

}  // namespace
}  // namespace torva
