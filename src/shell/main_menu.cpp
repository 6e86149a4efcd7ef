#include "shell/main_menu.h"

#include "shell/program_name.h"

namespace torva {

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
            {kCommandPrint, "&Print"},
            {kCommandPrintPreview, "Print Pre&view"},
            {kCommandMultiPrint, "&Multi-Print"}}},
          {"&Config",
           {{kCommandSettings, "&Settings..."},
            {kCommandSaveSettingsOnExit, "Save Settings on E&xit", /*Checked=*/true}}},
          {"&Help",
           {{kCommandHelpContents, "&Contents"}, kSeparator, {kCommandAbout, "&About..."}},
           /*AtRightEnd=*/true},
      }};
  return t;
}

}  // namespace torva
