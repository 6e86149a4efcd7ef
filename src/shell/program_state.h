#pragma once
// What the whole run of Forgebay shares: the settings, the chooser's sort keys of this run, the
// current mech file and where the help file lies. Touched only from the user-interface thread.

#include <filesystem>
#include <string>

#include "files/mech_file_operations.h"
#include "files/mech_list.h"
#include "shell/settings.h"

namespace torva {

inline constexpr const char* kHelpFileName = "MECHHELP.HLP";

struct ProgramState {
  Settings Config;
  SortKeys CurrentSortKeys = kDefaultSortKeys;
  std::string CurrentMechFile = kDefaultMechFile;
  std::filesystem::path HelpFile;  // empty when none was found
};

}  // namespace torva
