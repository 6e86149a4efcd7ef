// The edit window under Openbox at the smallest and the largest window size, with the real
// pointer: the main window grows to show an edit window opened larger than it was made for, a
// new design's type is chosen from its drop-down list by a click on the arrow and one
// on the line, the "Triple Strength Myomer" square takes a click, and the rules-level list shows
// its lines and takes a choice.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>

#include "forgebay_on_x.h"

namespace torva::testing {
namespace {

// Where the arrow of a drop-down list is, in the list's own pixels.
QPoint ArrowOf(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.subControls = QStyle::SC_All;
  return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo).center();
}

// Opens the list with a click on its arrow and clicks the line with this text.
bool Choose(DesktopRobot& r, const QPointer<QComboBox>& combo, const QString& line, const std::string& at) {
  r.Click(QPointer<QWidget>(combo.data()), r.OnGui([&] { return ArrowOf(*combo); }));
  if (!r.WaitFor("the list of " + line.toStdString() + " to open" + at,
                 [&] { return combo->view()->isVisible(); })) {
    return false;
  }
  const QPointer<QWidget> lines = r.OnGui([&] { return QPointer<QWidget>(combo->view()->viewport()); });
  // The line's middle, within the opened list (whose lines may be laid out wider than it is).
  const QPoint where = r.OnGui([&] {
    const QRect row = combo->view()->visualRect(combo->model()->index(combo->findText(line), 0));
    return QPoint(combo->view()->viewport()->width() / 2, row.center().y());
  });
  r.Click(lines, where);
  return r.WaitFor("the line " + line.toStdString() + " to be chosen" + at,
                   [&] { return combo->currentText() == line && !combo->view()->isVisible(); });
}

TEST_F(ForgebayOnX, TheEditWindowsListsAndBoxesTakeRealClicksAtTheSmallestAndLargestSize) {
  StartWith({{"Alpha", 20}});
  const QPointer<QWidget> frame = MainFrame();
  for (const int size : {5, 16}) {
    Program().State().Config.SetEditWindowSize(static_cast<std::uint8_t>(size));
    const std::string at = " at size " + std::to_string(size);
    Robot().Run([&](DesktopRobot& r) {
      if (!r.WaitUntilActive("the main window to be active", frame)) return;
      if (!r.ClickMenu(frame, "&Mech", "&New...")) return;
      if (!r.WaitFor("a new edit window" + at, [&] { return Program().Sessions().SessionList().size() == 1; })) return;
      EditSessionWindow* window = r.OnGui([&] { return Program().Sessions().SessionList().front(); });
      const auto control = [&](int id) { return r.OnGui([&] { return Desktop().ControlWidget(*window, id); }); };
      const QPointer<QComboBox> types = qobject_cast<QComboBox*>(control(kMechTypeList));
      const QPointer<QComboBox> levels = qobject_cast<QComboBox*>(control(kRulesLevelList));
      const QPointer<QCheckBox> tsm = qobject_cast<QCheckBox*>(control(kTSMBox));
      if (types == nullptr || levels == nullptr || tsm == nullptr) {
        r.Fail("the edit window's lists and boxes" + at);
        return;
      }
      // Opened at a size larger than the main window was made for, it is shown whole: the main
      // window grows to hold it.
      r.WaitFor("the workspace to show the whole edit window" + at, [&] {
        const QWidget* child = Desktop().WidgetOf(*window);
        return child != nullptr && Workspace()->viewport()->rect().contains(child->geometry());
      });

      if (!Choose(r, types, "Inner Sphere Mech", at)) return;
      r.WaitFor("an Inner Sphere design" + at, [&] { return window->Session().MechType == InnerSphereMech; });
      if (!r.WaitFor("the Triple Strength Myomer box to show" + at, [&] { return tsm->isVisible(); })) return;
      // The middle of its square.
      const QPoint square = r.OnGui([&] {
        QStyleOptionButton option;
        option.initFrom(tsm);
        return tsm->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, tsm).center();
      });
      r.Click(QPointer<QWidget>(tsm.data()), square);
      r.WaitFor("Triple Strength Myomer on" + at, [&] { return window->Session().TSM && tsm->isChecked(); });

      if (!Choose(r, levels, "Level 2", at)) return;
      r.WaitFor("rules level 2" + at, [&] { return window->Session().RulesLevel == 2; });

      r.OnGui([&] { window->Session().Changed = false; });
      if (!r.ClickMenu(frame, "&Mech", "&Close")) return;
      r.WaitFor("the edit window to close" + at, [&] { return Program().Sessions().SessionList().empty(); });
    });
  }
}

}  // namespace
}  // namespace torva::testing
