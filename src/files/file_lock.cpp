#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "files/file_errors.h"
#include "os/advisory_lock.h"
#include "os/system_calls.h"

namespace torva {
namespace {

using Clock = std::chrono::steady_clock;

std::error_code LastError() { return {errno, std::generic_category()}; }

// Gives up: a file this call made goes again (while its lock is still held, so that a writer
// waiting for it finds the name gone), and the descriptor is closed.
int Fail(const std::filesystem::path& path, int fd, bool made, std::error_code& error, std::error_code why) {
  error = why;
  if (made) (void)::unlink(path.c_str());
  if (fd >= 0) (void)os::Close(fd);
  return -1;
}

// Opens the name as it stands; with O_CREAT, tells whether this call made the file. A name that
// neither opens nor can be made (a dangling symbolic link: it is there for O_EXCL, and not there
// to open) is not tried for ever: it fails with ENOENT at the deadline.
int OpenNamed(const std::filesystem::path& path, int flags, bool& made, Clock::time_point deadline) {
  made = false;
  if ((flags & O_CREAT) == 0) return os::Open(path.c_str(), flags, 0666);
  for (;;) {
    const int fd = os::Open(path.c_str(), flags & ~O_CREAT, 0666);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int fresh = os::Open(path.c_str(), flags | O_EXCL, 0666);
    if (fresh >= 0 || errno != EEXIST) {
      made = fresh >= 0;
      return fresh;
    }
    // Another writer made it in between (open theirs), or the name is a link to nothing.
    struct stat named{};
    if ((::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) || Clock::now() >= deadline) {
      errno = ENOENT;
      return -1;
    }
  }
}

std::error_code WaitForLock(int fd, Clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const std::error_code locked = os::TryLockExclusive(fd);
    if (!locked) return {};
    if (locked != std::errc::resource_unavailable_try_again) return locked;
    const auto now = Clock::now();
    if (now >= deadline) return FileError::Busy;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace

std::chrono::milliseconds& LockWait() {
  static std::chrono::milliseconds wait{5000};
  return wait;
}

int OpenLocked(const std::filesystem::path& path, int flags, std::error_code& error, bool* created) {
  const auto deadline = Clock::now() + LockWait();
  for (;;) {
    bool made = false;
    const int fd = OpenNamed(path, flags, made, deadline);
    if (fd < 0) return Fail(path, fd, false, error, LastError());
    if (const std::error_code locked = WaitForLock(fd, deadline)) return Fail(path, fd, made, error, locked);
    struct stat held{};
    if (os::Fstat(fd, &held) != 0) return Fail(path, fd, made, error, LastError());
    struct stat named{};
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      if (created) *created = made;
      error.clear();
      return fd;
    }
    // The writer before us replaced the file (or took it away) while we waited: start over on
    // what the name holds now.
    (void)os::Close(fd);
    if (Clock::now() >= deadline) return Fail(path, -1, false, error, FileError::Busy);
  }
}

}  // namespace torva
