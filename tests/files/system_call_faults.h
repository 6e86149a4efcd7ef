#pragma once
// Puts failing system calls under the file layer for one test and the real ones back after it.
// A fault is a countdown: the first `after` calls of that kind go through, the rest fail with
// `error` (and only on the file or folder named, when one is).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>

#include "os/system_calls.h"

namespace torva::testing {

struct Fault {
  int After = 0;
  int Error = EIO;
  int Until = INT_MAX;  // calls from this one on go through again
  int Calls = 0;        // how many calls of the kind were made
  bool Fails() {
    const int call = Calls++;
    return call >= After && call < Until;
  }
};

class SystemCallFaults {
 public:
  SystemCallFaults() { current_ = this; }
  ~SystemCallFaults() {
    Sys() = RealSystemCalls();
    current_ = nullptr;
  }
  SystemCallFaults(const SystemCallFaults&) = delete;
  SystemCallFaults& operator=(const SystemCallFaults&) = delete;

  // Size and type queries on open files.
  void FailFstat(int after, int error = EIO) {
    fstat_ = Fault{after, error};
    Sys().Fstat = [](int fd, struct stat* st) {
      if (current_->fstat_->Fails()) return errno = current_->fstat_->Error, -1;
      return RealSystemCalls().Fstat(fd, st);
    };
  }
  // Opens of one path (as the file layer spells it).
  void FailOpen(const std::filesystem::path& path, int error) {
    openPath_ = path;
    open_ = Fault{0, error};
    Sys().Open = [](const char* p, int flags, mode_t mode) {
      if (p == current_->openPath_.string() && current_->open_->Fails()) return errno = current_->open_->Error, -1;
      return RealSystemCalls().Open(p, flags, mode);
    };
  }
  // Flushes of files (folders = false) or of folders (folders = true).
  void FailFsync(bool folders, int error = EIO) {
    fsyncFolders_ = folders;
    fsync_ = Fault{0, error};
    Sys().Fsync = [](int fd) {
      struct stat st{};
      const bool folder = RealSystemCalls().Fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
      if (folder == current_->fsyncFolders_ && current_->fsync_->Fails()) return errno = current_->fsync_->Error, -1;
      return RealSystemCalls().Fsync(fd);
    };
  }
  // The first flush of a file fails and the later ones succeed, as the system tells a failed
  // write of a file's data to one flush only.
  void FailFirstFileFsync(int error = EIO) {
    FailFsync(false, error);
    fsync_->Until = 1;
  }
  // Writes that append or write in place.
  void FailWrites(int error = ENOSPC) {
    write_ = Fault{0, error};
    Sys().Write = [](int, const void*, size_t) -> ssize_t { return errno = current_->write_->Error, -1; };
    Sys().Pwrite = [](int, const void*, size_t, off_t) -> ssize_t { return errno = current_->write_->Error, -1; };
  }
  // Copies inside the kernel: each fails with error, or (error 0) copies one byte at a time.
  void FailCopyFileRange(int error) {
    copy_ = Fault{0, error};
    Sys().CopyFileRange = [](int from, off_t* fromPosition, int to, off_t* toPosition, size_t size,
                             unsigned flags) -> ssize_t {
      ++current_->copy_->Calls;
      if (current_->copy_->Error != 0) return errno = current_->copy_->Error, -1;
      return RealSystemCalls().CopyFileRange(from, fromPosition, to, toPosition, size > 0 ? 1 : 0, flags);
    };
  }
  // Syncs of whole file systems.
  void FailSyncfs(int error) {
    syncfs_ = Fault{0, error};
    Sys().Syncfs = [](int) { return errno = current_->syncfs_->Error, -1; };
  }
  int FsyncCalls() const { return fsync_ ? fsync_->Calls : 0; }
  int CopyCalls() const { return copy_ ? copy_->Calls : 0; }

  // Every call of the table is interrupted by a signal (EINTR) every other time it is made, as
  // under a stream of signals: an interrupted call must be made again, not taken for a refusal.
  void InterruptEveryOtherCall() {
    interruptions_ = 0;
    Sys().Open = [](const char* p, int flags, mode_t mode) { return Interrupted() ? -1 : RealSystemCalls().Open(p, flags, mode); };
    Sys().Fstat = [](int fd, struct stat* st) { return Interrupted() ? -1 : RealSystemCalls().Fstat(fd, st); };
    Sys().Fsync = [](int fd) { return Interrupted() ? -1 : RealSystemCalls().Fsync(fd); };
    Sys().Rename = [](const char* from, const char* to) { return Interrupted() ? -1 : RealSystemCalls().Rename(from, to); };
    Sys().Access = [](const char* p, int mode) { return Interrupted() ? -1 : RealSystemCalls().Access(p, mode); };
    Sys().Fcntl = [](int fd, int command, int argument) {
      return Interrupted() ? -1 : RealSystemCalls().Fcntl(fd, command, argument);
    };
    Sys().Write = [](int fd, const void* bytes, size_t size) -> ssize_t {
      return Interrupted() ? -1 : RealSystemCalls().Write(fd, bytes, size);
    };
    Sys().Pwrite = [](int fd, const void* bytes, size_t size, off_t at) -> ssize_t {
      return Interrupted() ? -1 : RealSystemCalls().Pwrite(fd, bytes, size, at);
    };
    // An interrupted close has closed the descriptor all the same.
    Sys().Close = [](int fd) {
      if (RealSystemCalls().Close(fd) != 0) return -1;
      return Interrupted() ? -1 : 0;
    };
  }

 private:
  static bool Interrupted() {
    if (++interruptions_ % 2 == 0) return false;
    errno = EINTR;
    return true;
  }

  static inline int interruptions_ = 0;
  static inline SystemCallFaults* current_ = nullptr;
  std::optional<Fault> fstat_, open_, fsync_, write_, copy_, syncfs_;
  std::filesystem::path openPath_;
  bool fsyncFolders_ = false;
};

}  // namespace torva::testing
