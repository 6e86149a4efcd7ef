#pragma once
// The file operations of the desktop program as subcommands of `torva`: sort (the chooser's
// order), delete (the chooser's delete action) and copy (open a design, save it into another
// file). Questions are asked on the terminal; --yes answers them with Yes.

#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace torva::cli {

// Exit codes: 0 done, 1 no such design, 2 a file could not be read or written, or the design is
// damaged or refused, 3 the user answered No or Cancel.
inline constexpr int kExitNotConfirmed = 3;

int& ExitCode();

void AddSortCommand(CLI::App& app);
void AddDeleteCommand(CLI::App& app);
void AddCopyCommand(CLI::App& app);

// The commands' work, for tests and benchmarks. keys empty: those of TORVA.CFG in the working
// directory.
int RunSort(const std::string& file, const std::vector<int>& keys, std::FILE* out);
int RunDelete(const std::string& file, const std::string& name, bool yes);
int RunCopy(const std::string& source, const std::string& name, const std::string& target, bool yes);

}  // namespace torva::cli
