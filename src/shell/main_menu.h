#pragma once
// The main window's layout: its menu bar with every command id, and nothing else. What the
// commands do is main_window.h.

#include "platform/dialog_template.h"

namespace torva {

enum MainCommand : int {
  kCommandOpenCommunication = 1,  // no menu item carries it
  kCommandNewMech = 101,
  kCommandOpenMech = 102,
  kCommandExit = 103,
  kCommandAbout = 104,
  kCommandChooseMechFile = 105,
  kCommandDeleteMech = 106,
  kCommandHelpContents = 107,
  kCommandSettings = 108,
  kCommandSaveSettingsOnExit = 109,
  kCommandMultiPrint = 110,
  kCommandSaveMech = 111,
  kCommandPrint = 112,
  kCommandCloseMech = 113,
  kCommandPrintPreview = 114,
  kCommandUndo = 115,
  kCommandRedo = 116,
  kCommandCascadeWindows = 117,
  kCommandTileWindows = 118,
  kCommandNextWindow = 119,
  // The Window menu's lines of the open designs, in order of opening; hidden while unused.
  kCommandFirstDesignWindow = 120,
};

inline constexpr int kDesignWindowLines = 20;

const DialogTemplate& MainWindowTemplate();

}  // namespace torva
