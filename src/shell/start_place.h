#pragma once
// Where Forgebay runs and keeps its settings, chosen before anything is read. Started with a mech
// file named, or in a folder that holds TORVA.MEC, it runs where it started and keeps TORVA.CFG
// there. Started from a desktop menu (no file, a folder without TORVA.MEC) it runs in the user's
// data folder, whose TORVA.MEC is seeded from the installed samples once and never overwritten,
// and keeps TORVA.CFG in the user's config folder. Nothing lands in the root of the home folder.

#include <filesystem>
#include <string>
#include <vector>

namespace torva {

struct StartPlace {
  std::filesystem::path WorkFolder;      // the program's working folder (the mech file is taken from it)
  std::filesystem::path SettingsFolder;  // where TORVA.CFG is read and written
};

// arguments: the command line's words after the program's name; startFolder: the working folder
// at start; samples: the installed sample file (empty when none was found). Makes the user's
// folders and the seed copy it decides on; a folder it cannot make leaves the start folder.
StartPlace ChooseStartPlace(const std::vector<std::string>& arguments,
                            const std::filesystem::path& startFolder,
                            const std::filesystem::path& samples);

// Copies samples to target unless target exists, never over it (not even one made meanwhile by a
// second program): the copy is made beside it and linked into place. False when nothing was
// copied for any reason.
bool SeedFile(const std::filesystem::path& samples, const std::filesystem::path& target);

}  // namespace torva
