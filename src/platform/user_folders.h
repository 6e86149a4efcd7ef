#pragma once
// The user's own folders for Torva, as the freedesktop base-directory rules name them: designs in
// the data folder, the settings file in the config folder. Only the names: the caller decides
// when a folder is made (MakeUserFolder) and what goes into it.

#include <filesystem>
#include <system_error>

namespace torva {

// $XDG_DATA_HOME/torva, or ~/.local/share/torva when the variable is unset, empty or relative
// (the rules ignore a relative one). Empty when HOME gives no absolute folder either.
std::filesystem::path UserDataFolder();
// $XDG_CONFIG_HOME/torva, or ~/.config/torva, on the same terms.
std::filesystem::path UserConfigFolder();
// $HOME when it is an absolute folder, else empty.
std::filesystem::path HomeFolder();

// Makes the folder and its missing parents; new ones are private to the user (0700), as the rules
// ask. True when the folder exists afterwards.
bool MakeUserFolder(const std::filesystem::path& folder, std::error_code& error);

}  // namespace torva
