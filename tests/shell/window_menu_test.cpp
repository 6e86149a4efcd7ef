// The main window's habits of a program of many documents: Mech > Undo and Redo on the active
// window (a save is where undoing ends unchanged), and the Window menu: Cascade and Tile asked of
// the desktop, Next round the open windows, and a numbered line per open design by its name with
// the active one checked.

#include "shell_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

class WindowMenu : public ShellTest {
 protected:
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int line = 0; line < kDesignWindowLines; ++line) {
      const int id = kCommandFirstDesignWindow + line;
      if (!Program().Main().IsMenuItemVisible(id)) continue;
      lines.push_back((Program().Main().IsMenuItemChecked(id) ? "* " : "  ") + Program().Main().MenuItemText(id));
    }
    return lines;
  }
};

TEST_F(WindowMenu, UndoAndRedoActOnTheActiveWindowAndASaveIsUnchanged) {
  Start();
  const auto offered = [&] {
    return std::pair{Program().Main().IsMenuItemEnabled(kCommandUndo), Program().Main().IsMenuItemEnabled(kCommandRedo)};
  };
  EXPECT_EQ(offered(), std::pair(false, false)) << "no design open";
  EditSessionWindow* other = NewDesign();
  EditSessionWindow* window = NewDesign();
  EXPECT_EQ(offered(), std::pair(false, false)) << "nothing changed yet";
  Edit(window).Type(kNameBox, "Raven");
  EXPECT_EQ(offered(), std::pair(true, false)) << "after typing a name";
  Edit(window).SpinUp(kTonnageSpin);
  Main().Menu(kCommandSaveMech);
  Edit(window).SpinUp(kTonnageSpin);
  Edit(other).SpinUp(kTonnageSpin);
  Edit(window).Activate();
  Main().Menu(kCommandUndo);
  EXPECT_EQ(Edit(window).Text(kTonnageField), "15");
  EXPECT_FALSE(window->Session().Changed) << "as saved";
  EXPECT_EQ(Edit(other).Text(kTonnageField), "15") << "another window keeps its change";
  Main().Menu(kCommandUndo);
  Main().Menu(kCommandUndo);
  EXPECT_EQ(Edit(window).Text(kNameBox), "");
  EXPECT_EQ(offered(), std::pair(false, true)) << "nothing more to undo";
  Edit(other).Activate();
  EXPECT_EQ(offered(), std::pair(true, false)) << "the other window's own steps";
  Edit(window).Activate();
  Main().Menu(kCommandRedo);
  Main().Menu(kCommandRedo);
  EXPECT_EQ(Edit(window).Text(kTonnageField), "15");
  EXPECT_FALSE(window->Session().Changed);
  Main().Menu(kCommandRedo);
  EXPECT_EQ(Edit(window).Text(kTonnageField), "20");
  EXPECT_TRUE(window->Session().Changed);
}

TEST_F(WindowMenu, ListsTheOpenDesignsByNameWithTheActiveOneChecked) {
  WriteBytes(MechFile(), FileOf(std::vector{PlainRecord("Atoll", 100), PlainRecord("Black & Tan", 20)}));
  Start();
  EXPECT_TRUE(Lines().empty());
  EditSessionWindow* fresh = NewDesign();
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    d.Toggle(101, 0);
    d.Toggle(101, 1);
    d.Press(102);
  });
  Main().Menu(kCommandOpenMech);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  &1 Unnamed", "  &2 Atoll", "* &3 Black && Tan"}));
  EXPECT_EQ(Windows()[2]->Caption(), "Black & Tan - Mech Edit Session from " + MechFile());

  Edit(fresh).Type(kNameBox, "Locket");
  EXPECT_EQ(Lines()[0], "* &1 Locket");
  Main().Menu(kCommandFirstDesignWindow + 1);
  EXPECT_EQ(Active(), Windows()[1]);
  // Next goes round in the order of opening, past minimised windows, and a line restores one.
  Edit(Windows()[2]).Minimize();
  EXPECT_EQ(Active(), Windows()[0]);
  Main().Menu(kCommandNextWindow);
  EXPECT_EQ(Active(), Windows()[1]);
  Main().Menu(kCommandNextWindow);
  EXPECT_EQ(Active(), Windows()[0]);
  Main().Menu(kCommandFirstDesignWindow + 2);
  EXPECT_EQ(Windows()[2]->GetShowState(), ShowState::Normal);
  EXPECT_EQ(Active(), Windows()[2]);
  EXPECT_EQ(Windows()[2]->Caption(), "Black & Tan - Mech Edit Session from " + MechFile());

  Main().Menu(kCommandCascadeWindows);
  Main().Menu(kCommandTileWindows);
  EXPECT_EQ(desktop_.Arrangements(), (std::vector<ChildArrangement>{ChildArrangement::Cascade, ChildArrangement::Tile}));

  Main().Menu(kCommandCloseMech);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"* &1 Locket", "  &2 Atoll"}));
  EXPECT_FALSE(Program().Main().IsMenuItemVisible(kCommandFirstDesignWindow + 2));
}

}  // namespace
}  // namespace torva
