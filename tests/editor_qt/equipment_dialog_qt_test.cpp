// The equipment dialog on the real desktop: a click on "&Equipment..." opens it over the edit
// window, and a weapon goes in with its ammunition through the nested location and ammunition
// type boxes, is moved, and OK leaves the design with its new figures.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "../platform_qt/qt_test_support.h"
#include "editor/ammo_box.h"
#include "editor/edit_session_window.h"
#include "editor/equipment_box.h"
#include "editor/location_box.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_desktop.h"

namespace torva {
namespace {

// Plays a whole equipment session by clicking real widgets. The design is first set directly in
// the model and shown, then a ModalRobot gets one step for each dialog expected to come up, in
// that order, and a single click on the equipment button sets them all going. The helpers find
// widgets by control id and act on them as a user would. Afterwards the model and the edit
// window's tonnage label are checked.
const DialogTemplate& OwnerTemplate() {
  static const DialogTemplate t{.Name = "Ironfield", .Caption = "Torva 3.0b", .Width = 100, .Height = 40};
  return t;
}

// The widget of control `id` in a dialog on the screen.
template <typename W>
W* Control(QWidget* dialog, int id) {
  // A widget without the property reads as 0, so ids passed here must not be 0.
  for (W* widget : dialog->findChildren<W*>())
    if (widget->property("torvaControl").toInt() == id) return widget;
  ADD_FAILURE() << "no control " << id << " in \"" << dialog->windowTitle().toStdString() << "\"";
  return nullptr;
}

void Pick(QWidget* dialog, int id, const QString& line) {
  auto* combo = Control<QComboBox>(dialog, id);
  const int index = combo->findText(line);
  ASSERT_GE(index, 0) << line.toStdString();
  // QComboBox sends activated only for a user's choice, not when code sets the index, so the
  // signal is sent by hand. The box's own current index stays as it was.
  emit combo->activated(index);
}

void SelectRowStarting(QWidget* dialog, int id, const QString& start) {
  auto* list = Control<QListWidget>(dialog, id);
  for (int row = 0; row < list->count(); ++row) {
    // Takes the first line that fits, so the text passed in must be long enough to tell similar
    // lines apart.
    if (list->item(row)->text().startsWith(start)) {
      list->setCurrentRow(row);
      return;
    }
  }
  ADD_FAILURE() << "no line " << start.toStdString();
}

TEST(EquipmentDialogOnQt, AnLrm20GoesInWithItsAmmunitionAndMoves) {
  EnsureApplication();
  QtDesktop desktop;
  Window owner(OwnerTemplate());
  desktop.OpenModeless(owner, kNoWindow);
  const std::string mechFile = "TORVA.MEC";
  SessionWindows windows(desktop, mechFile, {.EquipmentWindowSize = [] { return 10; }});
  EditSessionWindow* window = windows.CreateSessionWindow(owner.Id(), SessionKind::New);
  ASSERT_NE(window, nullptr);
  MechEditSession& s = window->Session();
  s.MechTonnage = 50;
  s.WalkingMP = 4;
  ApplyMechType(s, InnerSphereMech);
  RefreshDesign(s, false);
  // The design was changed behind the window's back, so the window has to be told to show it
  // before tonsBefore is read.
  window->ShowMechType();
  window->DisplayDesign();
  desktop.SyncAll();
  const QString tonsBefore = qobject_cast<QLabel*>(desktop.ControlWidget(*window, kActualTonnageField))->text();

  ModalRobot robot;
  robot.When("Equipment Selection and Placement", [](QWidget* dialog) {
    // The blanks after the name are part of the match: they keep out lines where more words follow
    // "LRM-20", such as its ammunition.
    SelectRowStarting(dialog, kAvailableList, "LRM-20                ");
    Control<QPushButton>(dialog, kAddButton)->click();
  });
  robot.When("Choose a location.", [](QWidget* dialog) {
    Pick(dialog, kLocationList, "LT");
    Control<QPushButton>(dialog, kLocationOkButton)->click();
  });
  robot.When("Multiple ammo type selection", [](QWidget* dialog) {
    SelectRowStarting(dialog, kAmmoList, "LRM-20 Ammo  ");
    Control<QPushButton>(dialog, kAmmoOkButton)->click();
  });
  robot.When("Choose a location.", [](QWidget* dialog) {
    Pick(dialog, kLocationList, "LT");
    QLineEdit* lots = Control<QLineEdit>(dialog, kLotsBox);
    lots->setFocus();
    // With the old text selected, the typed "2" replaces it instead of being added to it.
    lots->selectAll();
    TypeInto(lots, "2");
    Control<QPushButton>(dialog, kLocationOkButton)->click();
  });
  robot.When("Equipment Selection and Placement", [](QWidget* dialog) {
    auto* installed = Control<QListWidget>(dialog, kInstalledList);
    // One launcher and two lots of ammunition, each lot an entry of its own.
    EXPECT_EQ(installed->count(), 3);
    EXPECT_EQ(Control<QLabel>(dialog, kTonsTotalField)->text(), "12.00");
    emit installed->itemDoubleClicked(installed->item(0));  // move the launcher
  });
  robot.When("Choose a location.", [](QWidget* dialog) {
    Pick(dialog, kLocationList, "RT");
    Control<QPushButton>(dialog, kLocationOkButton)->click();
  });
  robot.When("Equipment Selection and Placement", [](QWidget* dialog) {
    if (const char* folder = std::getenv("TORVA_SCREENSHOT_DIR"))
      dialog->grab().save(QString::fromStdString(std::string(folder) + "/equipment-dialog-flow.png"));
    Control<QPushButton>(dialog, kEquipmentOkButton)->click();
  });
  // The click returns only after the last step has pressed OK, so every step must be queued before
  // it.
  qobject_cast<QPushButton*>(desktop.ControlWidget(*window, kEquipmentButton))->click();
  EXPECT_TRUE(robot.Done());

  EXPECT_EQ(s.IE.UsedCount(), 3);
  // Moving changes the launcher's location but not its place in the list: it is still entry 0, and
  // the ammunition stays in LT.
  EXPECT_EQ(s.IE.GetLocation(0), "RT");
  EXPECT_EQ(s.IE.GetLocation(1), "LT");
  EXPECT_EQ(s.IE.GetLocation(2), "LT");
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 12.0f);
  desktop.SyncAll();
  const QString tonsAfter = qobject_cast<QLabel*>(desktop.ControlWidget(*window, kActualTonnageField))->text();
  EXPECT_NE(tonsAfter, tonsBefore);
  s.Changed = false;
  EXPECT_TRUE(windows.CloseSession(*window));
}

}  // namespace
}  // namespace torva
