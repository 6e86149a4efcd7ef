#pragma once
// The temporary files that replacements write beside the file they replace: their names, which
// carry who made them (host, process and the process's start time, so that a reused process id is
// not taken for the maker), the removal of those whose maker no longer exists, and their removal
// when the program is stopped by SIGINT, SIGTERM or SIGHUP.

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

// While armed, a temporary file is removed if the program is stopped by a signal.
class SignalCleanup {
 public:
  explicit SignalCleanup(const std::filesystem::path& temporary);
  ~SignalCleanup();
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

 private:
  int slot_;
};

}  // namespace torva
