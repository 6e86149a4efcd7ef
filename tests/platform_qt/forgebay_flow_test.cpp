// One whole flow of Forgebay through real widgets on the offscreen desktop: a new design, its
// tonnage raised twice with the spin's arrow, saved into a fresh mech file, and opened again
// through the chooser into a second edit window.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"
#include "shell/program.h"

namespace torva {
namespace {

// Drives the program through its own menu actions and widgets and checks each step in three
// places: the widgets' text, the session's fields and the file on disk. ControlOf fetches a
// control by window and id and casts it to the widget class asked for, giving null when the
// control is of another class. The steps build on one another: the saved file is what the chooser
// later lists, and the first edit window stays open so that the reopened one can be told apart
// from it.
template <typename W>
W* ControlOf(QtDesktop& desktop, const Window& window, int id) {
  return dynamic_cast<W*>(desktop.ControlWidget(window, id));
}

class ForgebayFlow : public QtTest {};

TEST_F(ForgebayFlow, NewRaiseTonnageTwiceSaveAndReopenThroughTheChooser) {
  QTemporaryDir folder;
  // Only a path so far: the folder is fresh, so the file first comes into being with the Save
  // below.
  const std::string mechFile = QDir(folder.path()).filePath("FLOW.MEC").toStdString();
  QtDesktop desktop;
  Forgebay program(desktop, StartOptions{.Arguments = {mechFile},
                                         .StartFolder = folder.path().toStdString()});
  program.Open();
  QWidget* frame = desktop.WidgetOf(program.Main());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle().toStdString(), "Torva 3.0b  [" + mechFile + "]");

  QAction* newMech = MenuCommand(frame, "&Mech", "&New...");
  ASSERT_NE(newMech, nullptr);
  newMech->trigger();
  EditSessionWindow* edit = program.Sessions().ActiveSession();
  ASSERT_NE(edit, nullptr);
  auto* spin = ControlOf<SpinArrows>(desktop, *edit, kTonnageSpin);
  ASSERT_NE(spin, nullptr);
  spin->UpButton()->click();
  spin->UpButton()->click();
  desktop.SyncAll();
  EXPECT_EQ(ControlOf<QLabel>(desktop, *edit, kTonnageField)->text(), "20");
  auto* name = ControlOf<QLineEdit>(desktop, *edit, kNameBox);
  ASSERT_NE(name, nullptr);
  name->setFocus();
  TypeInto(name, "Flow Walker");
  // Neither SyncAll nor a save stands between typing and this check, so the keystrokes themselves
  // must have reached the session.
  EXPECT_EQ(edit->Session().MechName, "Flow Walker");

  MenuCommand(frame, "&Mech", "&Save")->trigger();
  EXPECT_FALSE(edit->Session().Changed);
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(mechFile)));
  // The exact length of a file with this one design; a change to the saved layout that alters the
  // length fails here.
  EXPECT_EQ(QFileInfo(QString::fromStdString(mechFile)).size(), 293);

  // Set up before Open is triggered, because the chooser is modal and has to be answered while it
  // runs.
  ModalRobot robot;
  robot.When("Choose one of the following mechs.", [](QWidget* dialog) {
    auto* list = dialog->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith("Flow Walker            20 Clan"));
    list->item(0)->setSelected(true);
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      // A button's text keeps its mnemonic mark, hence the ampersand in the comparison.
      if (button->text() == "&OK") button->click();
    }
  });
  MenuCommand(frame, "&Mech", "&Open...")->trigger();
  EXPECT_TRUE(robot.Done());

  // Opening adds a session beside the first instead of replacing it, even though both show the
  // same design.
  ASSERT_EQ(program.Sessions().SessionList().size(), 2u);
  EditSessionWindow* reopened = program.Sessions().ActiveSession();
  ASSERT_NE(reopened, edit);
  desktop.SyncAll();
  EXPECT_EQ(ControlOf<QLabel>(desktop, *reopened, kTonnageField)->text(), "20");
  EXPECT_EQ(ControlOf<QLineEdit>(desktop, *reopened, kNameBox)->text(), "Flow Walker");
  // Filling the new window from the file must not count as an edit.
  EXPECT_FALSE(reopened->Session().Changed);
}

}  // namespace
}  // namespace torva
