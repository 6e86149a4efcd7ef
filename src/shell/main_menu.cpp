/*
 * Describes the main window as data: caption, frame flags, the command for Enter and the menus
 * with their shortcuts. Choosing an item is known by its command id alone; what a command does is
 * decided elsewhere. The template is built once and is const, so its checked and hidden marks are
 * starting values.
 */
#include "shell/main_menu.h"

#include "shell/program_name.h"

namespace torva {

namespace {

MenuSpec WindowMenu() {
  MenuSpec menu{"&Window",
                {{kCommandCascadeWindows, "&Cascade"},
                 {kCommandTileWindows, "&Tile"},
                 {kCommandNextWindow, "&Next", false, true, {"Ctrl+F6", "Ctrl+Tab"}},
                 {}}};
  // Reserves hidden, untitled lines for design windows. Their ids run on from
  // kCommandFirstDesignWindow, the third line having that id plus 2, so no other command may use
  // an id in this range.
  for (int line = 0; line < kDesignWindowLines; ++line) {
    MenuItemSpec item{kCommandFirstDesignWindow + line};
    item.Hidden = true;
    menu.Items.push_back(item);
  }
  return menu;
}

}  // namespace

const DialogTemplate& MainWindowTemplate() {
  static const MenuItemSpec kSeparator{};
  static const DialogTemplate t{
      .Name = "Ironfield",
      .Caption = kProgramTitle,
      .Flags = WindowFlags::MinimizeBox | WindowFlags::MaximizeBox | WindowFlags::Resizable,
      // No menu item opens the communication window: Enter in the main window does.
      .EnterCommand = kCommandOpenCommunication,
      .Menus = {
          {"&File",
           {{kCommandChooseMechFile, "&Open..."}, kSeparator, {kCommandExit, "E&xit"}}},
          {"&Mech",
           {{kCommandNewMech, "&New..."},
            {kCommandOpenMech, "&Open..."},
            {kCommandSaveMech, "&Save"},
            {kCommandCloseMech, "&Close"},
            {kCommandDeleteMech, "&Delete..."},
            kSeparator,
            {kCommandUndo, "&Undo", false, false, {"Ctrl+Z"}},
            {kCommandRedo, "&Redo", false, false, {"Ctrl+Y", "Ctrl+Shift+Z"}},
            kSeparator,
            {kCommandPrint, "&Print"},
            {kCommandPrintPreview, "Print Pre&view"},
            {kCommandMultiPrint, "&Multi-Print"}}},
          {"&Config",
           {{kCommandSettings, "&Settings..."},
            {kCommandSaveSettingsOnExit, "Save Settings on E&xit", /*Checked=*/true}}},
          WindowMenu(),
          {"&Help",
           {{kCommandHelpContents, "&Contents"}, kSeparator, {kCommandAbout, "&About..."}},
           /*AtRightEnd=*/true},
      }};
  return t;
}

}  // namespace torva
