// The equipment dialog under Openbox, with the real pointer and keyboard: a design opened through
// the chooser gets a medium laser through the location box, then an AC/20 split between the right
// arm and the right torso with the split box's arrows, and a ton of its ammunition typed into the
// lots box. The edit window behind the dialog shows each change at once, and after OK its figures
// are those of the armed design.

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "editor/equipment_box.h"
#include "editor/location_box.h"
#include "editor/split_box.h"
#include "forgebay_on_x.h"

namespace torva::testing {
namespace {

// The script tells the dialogs apart by these titles, which it passes to WaitForDialog. The
// location title serves three times: for the laser, for the AC/20 and for its ammunition.
constexpr const char* kEquipmentCaption = "Equipment Selection and Placement";
constexpr const char* kLocationCaption = "Choose a location.";
constexpr const char* kSplitCaption = "Split Locations Crit Allocation";

// The widget of control `id` in a dialog on the screen (main thread only).
template <typename W>
W* ControlIn(const QPointer<QWidget>& dialog, int id) {
  // A QPointer turns null once its widget is destroyed, so a dialog that has closed gives nullptr
  // here and not a dangling access. A widget without the torvaControl property reads as 0, so an
  // `id` of 0 would match the first unmarked widget.
  if (dialog == nullptr) return nullptr;
  for (W* widget : dialog->findChildren<W*>())
    if (widget->property("torvaControl").toInt() == id) return widget;
  return nullptr;
}

// A null widget and one that is not a QLabel both give an empty string, so a missing control shows
// up as a failed comparison and not as a crash.
QString LabelText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  return {};
}

// Clicks the line of a list that starts with `start`, scrolled into view first.
bool ClickLine(DesktopRobot& r, const QPointer<QWidget>& dialog, int id, const QString& start) {
  // The first line in list order that starts with `start` wins. The callers end the name with a
  // space, so a name that runs on directly after the same letters does not match.
  const std::optional<QPoint> at = r.OnGui([&]() -> std::optional<QPoint> {
    QListWidget* list = ControlIn<QListWidget>(dialog, id);
    if (list == nullptr) return std::nullopt;
    for (int row = 0; row < list->count(); ++row) {
      if (!list->item(row)->text().startsWith(start)) continue;
      // Scrolling has to come before visualItemRect, because that rectangle is in viewport
      // coordinates and moves with the scroll position.
      list->scrollToItem(list->item(row));
      return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    }
    return std::nullopt;
  });
  if (!at) {
    r.Fail("no line \"" + start.toStdString() + "\" in list " + std::to_string(id));
    return false;
  }
  r.ClickAt(*at);
  // The list is looked up again on each poll, so a dialog that closes meanwhile makes the
  // condition false. Comparing the text also catches a click that landed on a neighbouring line.
  return r.WaitFor("the line \"" + start.toStdString() + "\" to be selected", [&] {
    QListWidget* list = ControlIn<QListWidget>(dialog, id);
    return list != nullptr && list->currentItem() != nullptr && list->currentItem()->isSelected() &&
           list->currentItem()->text().startsWith(start);
  });
}

// Opens a drop-down list with a click and clicks its line `text`.
bool PickFromDropDown(DesktopRobot& r, const QPointer<QWidget>& dialog, int id, const QString& text) {
  const QPointer<QComboBox> combo = r.OnGui([&] { return QPointer<QComboBox>(ControlIn<QComboBox>(dialog, id)); });
  if (combo == nullptr) {
    r.Fail("no drop-down list " + std::to_string(id));
    return false;
  }
  r.Click(QPointer<QWidget>(combo.data()));
  // The popup must be on the screen before the line's position is taken, since the click goes to a
  // global point inside the popup's view.
  if (!r.WaitFor("the drop-down list to open", [&] { return combo->view()->isVisible(); })) return false;
  const std::optional<QPoint> at = r.OnGui([&]() -> std::optional<QPoint> {
    // findText matches the whole text by default, so "RA" does not pick "RA/RT". It returns -1
    // when the text is absent.
    const int line = combo->findText(text);
    if (line < 0) return std::nullopt;
    const QModelIndex index = combo->model()->index(line, 0);
    combo->view()->scrollTo(index);
    return combo->view()->viewport()->mapToGlobal(combo->view()->visualRect(index).center());
  });
  if (!at) {
    r.Fail("no line " + text.toStdString() + " in the drop-down list");
    return false;
  }
  r.ClickAt(*at);
  // The text alone is not enough: a list that already showed `text` would pass before the click
  // had closed the popup.
  return r.WaitFor("the drop-down list to show " + text.toStdString(),
                   [&] { return !combo->view()->isVisible() && combo->currentText() == text; });
}

// Clicks one arrow of a scroll bar (`add` is the right or lower one).
void ClickArrow(DesktopRobot& r, const QPointer<QScrollBar>& bar, bool add) {
  // The arrows are not widgets of their own, so their place has to come from the style. The option
  // is filled by hand because QScrollBar's own initStyleOption is protected. The orientation
  // decides at which ends the arrows lie, and the rectangle is relative to the bar, hence
  // mapToGlobal.
  const QPoint at = r.OnGui([&] {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect arrow = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option, add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, bar);
    return bar->mapToGlobal(arrow.center());
  });
  r.ClickAt(at);
}

TEST_F(ForgebayOnX, AWeaponGoesInThroughTheLocationBoxAndAnAc20IsSplitWithTheArrows) {
  StartWith({{"Hunter", 50}});
  // The script sets this, and `shown` captures it by reference, so `shown` may run only after
  // OpenFirstDesign has returned a window, and only on the main thread.
  EditSessionWindow* window = nullptr;
  struct Figures {
    double Tons = 0;
    int CritsLeft = 0;
  };
  const auto shown = [&] {
    // The leading "0" keeps std::stod from throwing on an empty field, which reads as 0; "12.5"
    // becomes "012.5" and is still 12.5.
    return Figures{std::stod("0" + ShownText(*window, kActualTonnageField)),
                   std::stoi(ShownText(*window, kCritsLeftField))};
  };

  Robot().Run([&](DesktopRobot& r) {
    window = OpenFirstDesign(r);
    if (window == nullptr) return;
    const QPointer<QWidget> editWidget = r.OnGui([&] { return QPointer<QWidget>(Desktop().WidgetOf(*window)); });
    // Later figures are compared with this baseline, so the test does not depend on what the
    // unarmed design weighs.
    const Figures bare = r.OnGui(shown);

    // A medium laser into the right arm.
    r.Click(r.Button(editWidget, "&Equipment..."));
    const QPointer<QWidget> equipment = r.WaitForDialog(kEquipmentCaption);
    if (equipment == nullptr || !ClickLine(r, equipment, kAvailableList, "Medium Laser ")) return;
    r.Click(r.Button(equipment, "&Add"));
    QPointer<QWidget> location = r.WaitForDialog(kLocationCaption);
    if (location == nullptr) return;
    r.Check(r.OnGui([&] { return LabelText(ControlIn<QWidget>(location, kItemNameLabel)); }) == "Medium Laser",
            "the location box to name the medium laser");
    if (!PickFromDropDown(r, location, kLocationList, "RA")) return;
    r.Click(r.Button(location, "&OK"));
    // The location box is modal, so the equipment dialog can take the next click only once it is
    // the active modal widget again.
    if (!r.WaitFor("the equipment dialog again", [&] { return QApplication::activeModalWidget() == equipment; }))
      return;
    r.WaitFor("the edit window to show the laser while the dialog is open", [&] {
      const Figures now = shown();
      return now.Tons == bare.Tons + 1 && now.CritsLeft == bare.CritsLeft - 1;
    });

    // An AC/20 across the right arm and the right torso: the arrows move one slot at a time.
    if (!ClickLine(r, equipment, kAvailableList, "Auto Cannon/20 ")) return;
    r.Key("Return");  // Enter presses "&Add"
    location = r.WaitForDialog(kLocationCaption);
    if (location == nullptr || !PickFromDropDown(r, location, kLocationList, "RA/RT")) return;
    r.Click(r.Button(location, "&OK"));
    const QPointer<QWidget> split = r.WaitForDialog(kSplitCaption);
    if (split == nullptr) return;
    // A missing label reads as 0, so the pair then fails the comparisons below, whose two shares
    // add up to 10.
    const auto shares = [&] {
      return std::make_pair(LabelText(ControlIn<QWidget>(split, kSplitFirstSlots)).toInt(),
                            LabelText(ControlIn<QWidget>(split, kSplitSecondSlots)).toInt());
    };
    // Read after the laser went in and while the split box is still open, so the AC/20's own slots
    // are not yet taken off. With 7 free, for example, the box should start at 7 and 3, and one
    // click on the right arrow should give 6 and 4.
    const int freeInArm = r.OnGui([&] { return window->Session().FreeCrits.FreeIn("RA"); });
    r.Check(r.OnGui(shares) == std::make_pair(freeInArm, 10 - freeInArm),
            "the split to start with the arm full: " + std::to_string(freeInArm) + " and " +
                std::to_string(10 - freeInArm));
    const QPointer<QScrollBar> arrows =
        r.OnGui([&] { return QPointer<QScrollBar>(ControlIn<QScrollBar>(split, kSplitArrows)); });
    if (arrows == nullptr) {
      r.Fail("no arrows in the split box");
      return;
    }
    ClickArrow(r, arrows, true);
    r.WaitFor("the right arrow to move a slot into the torso",
              [&] { return shares() == std::make_pair(freeInArm - 1, 11 - freeInArm); });
    ClickArrow(r, arrows, false);
    r.WaitFor("the left arrow to move it back", [&] { return shares() == std::make_pair(freeInArm, 10 - freeInArm); });
    // Checked only through the wait below: with 7 free slots the two clicks to the right must end
    // at 5 and 5. Had this click pushed the arm to 8, they would end at 6 and 4.
    ClickArrow(r, arrows, false);  // the arm is full: nothing moves
    ClickArrow(r, arrows, true);
    ClickArrow(r, arrows, true);
    r.WaitFor("two slots moved into the torso",
              [&] { return shares() == std::make_pair(freeInArm - 2, 12 - freeInArm); });
    r.Click(r.Button(split, "&OK"));

    // Its ammunition follows at once; the only kind skips the ammunition type box.
    location = r.WaitForDialog(kLocationCaption);
    if (location == nullptr) return;
    r.Check(r.OnGui([&] { return LabelText(ControlIn<QWidget>(location, kItemNameLabel)); }) == "Auto Cannon/20 Ammo",
            "the location box to ask where the AC/20's ammunition goes");
    if (!PickFromDropDown(r, location, kLocationList, "LT")) return;
    const QPointer<QWidget> lots = r.OnGui([&] { return QPointer<QWidget>(ControlIn<QWidget>(location, kLotsBox)); });
    r.Click(lots);
    // Selecting the old content makes the typed 2 replace it; otherwise the digit would be added
    // to what the box held.
    r.Key("ctrl+a");
    r.Type("2");
    r.Click(r.Button(location, "&OK"));
    if (!r.WaitFor("the equipment dialog again", [&] { return QApplication::activeModalWidget() == equipment; }))
      return;
    r.OnGui([&] {
      const EquipmentList& ie = window->Session().IE;
      r.Check(ie.UsedCount() == 4, "four entries: laser, AC/20 and two tons of ammunition, saw " +
                                       std::to_string(ie.UsedCount()));
      // Stops before entries 1 to 3 are read, as they may not exist when the count is wrong.
      // Entries stand in the order they were added: laser 0, AC/20 1, ammunition 2 and 3.
      if (ie.UsedCount() != 4) return;
      r.Check(ie.GetLocation(1) == "RA/RT" && ie.CritsFirstLocation(1) == freeInArm - 2,
              "the AC/20 split with " + std::to_string(freeInArm - 2) + " slots in the arm");
      r.Check(ie.GetLocation(2) == "LT" && ie.GetLocation(3) == "LT", "the ammunition in the left torso");
      QListWidget* installed = ControlIn<QListWidget>(equipment, kInstalledList);
      r.Check(installed != nullptr && installed->count() == 4 && installed->item(1)->text().endsWith("RA/RT"),
              "the installed list to show the AC/20 at RA/RT");
    });
    r.Click(r.Button(equipment, "&OK"));
    if (!r.WaitFor("the dialog to close", [] { return QApplication::activeModalWidget() == nullptr; })) return;
    // Slots: 1 for the laser, 10 for the AC/20 and 2 for the ammunition make 13. Tons: 1 for the
    // laser and 2 of ammunition leave 14 of the 17 for the AC/20.
    r.WaitFor("the edit window to show the armed design", [&] {
      const Figures now = shown();
      return now.Tons == bare.Tons + 17 && now.CritsLeft == bare.CritsLeft - 13;
    });
    // isAncestorOf is false for the widget itself and for no focus at all, so a control inside the
    // edit window must hold the keyboard.
    r.WaitFor("the edit window to have the focus again", [&] {
      return editWidget != nullptr && editWidget->isAncestorOf(QApplication::focusWidget());
    });
    // Clears the session's changed mark, so the fixture's teardown meets a design that does not
    // count as edited.
    r.OnGui([&] { window->Session().Changed = false; });
  });
}

}  // namespace
}  // namespace torva::testing
