#pragma once
// The file operations of the desktop program as subcommands of `torva`: sort (the chooser's
// order), delete (the chooser's delete action) and copy (open a design, save it into another
// file). Questions are asked on the terminal; --yes answers them with Yes.

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

namespace torva::cli {

// Beyond the shared exit codes: kExitUnreadable also stands for a file that cannot be written and
// for a design refused by saving; the user answering No or Cancel gives this one.
inline constexpr int kExitNotConfirmed = 3;

// The commands' work, for tests and benchmarks. keys empty: those of TORVA.CFG in the working
// directory.
int RunSort(const std::string& file, const std::vector<int>& keys, std::FILE* out);
int RunDelete(const std::string& file, const std::string& name, bool yes);
int RunCopy(const std::string& source, const std::string& name, const std::string& target, bool yes);

}  // namespace torva::cli
