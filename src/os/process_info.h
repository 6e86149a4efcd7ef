#pragma once
// What the system tells about processes: whether one still runs (and is the same process, not a
// later one with its id), and where the running program's file lies. On Linux these come from
// /proc; without it nothing can be known, and the callers are told so.

#include <filesystem>
#include <optional>
#include <system_error>

namespace torva::os {

// Start time of a process in clock ticks since boot, which tells a process from a later one that
// got the same id. Nothing when the process does not run (or nothing can be known).
std::optional<unsigned long long> ProcessStartTime(long pid);
// Whether the system tells about processes at all.
bool ProcessInfoAvailable();
// The file of the running program.
std::filesystem::path ExecutablePath(std::error_code& error);

}  // namespace torva::os
