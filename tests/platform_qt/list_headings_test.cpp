// Column headings stand over their columns at every font size: built with real widgets and the
// real font metrics, each heading of a list starts within one character of where its column
// starts in a line of that list (the equipment dialog's two lists, the ammunition type box and the
// mech chooser, at every window size 5 to 16).

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <cmath>
#include <map>

#include "editor/ammo_box.h"
#include "editor/equipment_box.h"
#include "platform/qt/control_widgets.h"
#include "qt_test_support.h"
#include "shell/mech_chooser.h"

namespace torva {
namespace {

class ListHeadings : public QtTest {};

struct Case {
  const char* Name;
  const DialogTemplate& (*Layout)();
};
const Case kTemplates[] = {
    {"EquipmentBox", EquipmentBoxTemplate},
    {"AmmoBox", AmmoBoxTemplate},
    {"ChooseMech", ChooseMechTemplate},
};

TEST_F(ListHeadings, EveryHeadingStartsWithinACharacterOfItsColumnAtEverySize) {
  int checked = 0;
  for (const Case& c : kTemplates) {
    for (int points = 5; points <= 16; ++points) {
      QWidget client;
      const BuiltLayout built = BuildControls(c.Layout(), points, &client);
      client.resize(built.Client);
      std::map<int, QListWidget*> lists;
      for (const BuiltControl& control : built.Controls) {
        auto* list = qobject_cast<QListWidget*>(control.Widget);
        if (list == nullptr) continue;
        lists[control.Spec->Id] = list;
        // A line as long as the longest the list shows; every character of the face is as wide.
        list->addItem(QString(90, QLatin1Char('W')));
      }
      client.show();
      QApplication::processEvents();
      std::map<int, std::vector<std::pair<int, int>>> extents;  // per list: where each heading's text lies
      for (const BuiltControl& control : built.Controls) {
        const ControlSpec& spec = *control.Spec;
        if (spec.HeadingOf == 0) continue;
        ASSERT_TRUE(lists.count(spec.HeadingOf)) << c.Name << " " << spec.Text;
        QListWidget* list = lists[spec.HeadingOf];
        const ControlSpec& listSpec = *c.Layout().Find(spec.HeadingOf);
        const int column = listSpec.ColumnStarts.at(static_cast<std::size_t>(spec.HeadingColumn));
        const QFontMetrics font(list->font());
        const QPoint item = list->viewport()->mapTo(&client, list->visualItemRect(list->item(0)).topLeft());
        // Where the line's text starts inside its item: the style's focus frame margin and a pixel.
        const int textStart = item.x() + ListTextStart(*list) - list->frameWidth();
        const int columnX = textStart + font.horizontalAdvance(QString(column, QLatin1Char('W')));
        auto* label = qobject_cast<QLabel*>(control.Widget);
        ASSERT_NE(label, nullptr);
        const int headingX = label->geometry().x() + label->contentsRect().x();
        // One character of the face, which need not be a whole number of pixels.
        const int oneCharacter = static_cast<int>(std::ceil(QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('W'))));
        EXPECT_LE(std::abs(headingX - columnX), oneCharacter)
            << c.Name << " at " << points << " points: \"" << spec.Text << "\" stands at " << headingX
            << " px, its column at " << columnX << " px";
        extents[spec.HeadingOf].push_back(
            {headingX, headingX + QFontMetrics(label->font()).horizontalAdvance(label->text())});
        ++checked;
      }
      // No heading covers the next: each reads whole.
      for (auto& [list, spans] : extents) {
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i + 1 < spans.size(); ++i)
          EXPECT_LE(spans[i].second, spans[i + 1].first + 1) << c.Name << " at " << points << " points";
      }
    }
  }
  EXPECT_EQ(checked, 12 * (10 + 9 + 2 + 3));
}

}  // namespace
}  // namespace torva
