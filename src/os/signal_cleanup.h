#pragma once
// Files that must not outlive a program stopped by SIGINT, SIGTERM or SIGHUP (the temporary files
// of replacements): while armed, such a file is removed before the signal ends the program. A
// program that handles or ignores one of these signals itself keeps its way for that signal.

#include <sys/types.h>

#include <filesystem>
#include <memory>

namespace torva {

class SignalCleanup {
 public:
  // Creates the file (open(2) with O_CREAT | O_EXCL added to flags) and arms its removal in one
  // step, so that no signal can stop the program between the two, in this thread or another.
  // The descriptor goes to fd; on failure fd is -1, errno tells why, and nothing is returned.
  // When every place for armed files is taken, the file is made all the same but not armed (the
  // next run that sweeps its folder removes it).
  static std::unique_ptr<SignalCleanup> CreateArmed(const std::filesystem::path& path, int flags, mode_t mode,
                                                    int& fd);
  // Disarms; the file itself is the owner's to remove.
  ~SignalCleanup();
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

 private:
  explicit SignalCleanup(int slot) : slot_(slot) {}
  int slot_;
};

}  // namespace torva
