#pragma once
// The temporary files that replacements write beside the file they replace: their names, which
// carry who made them (host, process and the process's start time, so that a reused process id is
// not taken for the maker), and the removal of those whose maker no longer exists. Their removal
// when a signal stops the program is signal_cleanup.h's.

#include <filesystem>
#include <string>

namespace torva {

// A fresh name for a temporary file beside target; `attempt` varies it after a name was taken.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, unsigned attempt);

// Removes the temporary files beside target that a process of this host left behind and that no
// longer runs. Files of a running process, of another host, or of an unknown name stay.
void RemoveAbandonedTemporaries(const std::filesystem::path& target);
// The same for the temporary files of every target in a folder, read once: for a batch that
// writes many files there.
void RemoveAbandonedTemporariesIn(const std::filesystem::path& folder);

}  // namespace torva
