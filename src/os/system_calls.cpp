/*
 * Keeps a table of function pointers to system calls and builds wrappers on it that go on after
 * EINTR. The retrying wrappers look the table up through Sys() at each attempt, so a replaced
 * entry takes effect at the next one. WriteAll and PreadAll loop over the single-call wrappers,
 * which leaves them only short counts to handle.
 */
#include "os/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace torva {
namespace {

// open and fcntl are variadic, so the table's pointers need functions with fixed parameters.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int ControlFile(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }
ssize_t CopyRange(int from, off_t* fromPosition, int to, off_t* toPosition, size_t size, unsigned flags) {
  return ::copy_file_range(from, fromPosition, to, toPosition, size, flags);
}

// Filled by position, so the order must follow the members of SystemCalls; Close, Fsync and Syncfs
// share a type, and a swap among them would still compile.
const SystemCalls kReal{OpenFile, ::close, ::fstat,  ::write, ::pwrite, ::fsync,
                        ::rename, ::access, ControlFile, ::pread, CopyRange, ::syncfs};

template <typename Call>
auto Retried(Call call) {
  for (;;) {
    const auto result = call();
    // errno counts only after a negative result, since a successful call may leave an old EINTR in
    // it.
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace

SystemCalls& Sys() {
  // A copy, so changing an entry leaves kReal as it was.
  static SystemCalls calls = kReal;
  return calls;
}

const SystemCalls& RealSystemCalls() { return kReal; }

namespace os {

int Open(const char* path, int flags, mode_t mode) { return Retried([&] { return Sys().Open(path, flags, mode); }); }
int Fstat(int fd, struct stat* st) { return Retried([&] { return Sys().Fstat(fd, st); }); }
int Fsync(int fd) { return Retried([&] { return Sys().Fsync(fd); }); }
int SyncFileSystem(int fd) { return Retried([&] { return Sys().Syncfs(fd); }); }
int Rename(const char* from, const char* to) { return Retried([&] { return Sys().Rename(from, to); }); }
int Access(const char* path, int mode) { return Retried([&] { return Sys().Access(path, mode); }); }
int Fcntl(int fd, int command, int argument) { return Retried([&] { return Sys().Fcntl(fd, command, argument); }); }
ssize_t Write(int fd, const void* bytes, size_t size) { return Retried([&] { return Sys().Write(fd, bytes, size); }); }
ssize_t Pwrite(int fd, const void* bytes, size_t size, off_t position) {
  return Retried([&] { return Sys().Pwrite(fd, bytes, size, position); });
}
ssize_t Pread(int fd, void* bytes, size_t size, off_t position) {
  return Retried([&] { return Sys().Pread(fd, bytes, size, position); });
}
int WriteAll(int fd, const void* bytes, size_t size, std::optional<off_t> position) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  size_t done = 0;
  while (done < size) {
    // If 4 of 10 bytes were taken, the next call offers 6 at *position + 4; without a position the
    // file's own offset has moved on.
    const ssize_t n = position ? Pwrite(fd, at + done, size - done, *position + static_cast<off_t>(done))
                               : Write(fd, at + done, size - done);
    if (n < 0) return -1;
    // Without this, a write that takes nothing would repeat forever.
    if (n == 0) return errno = EIO, -1;
    done += static_cast<size_t>(n);
  }
  return 0;
}

ssize_t PreadAll(int fd, void* bytes, size_t size, off_t position) {
  auto* at = static_cast<unsigned char*>(bytes);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = Pread(fd, at + done, size - done, position + static_cast<off_t>(done));
    if (n < 0) return -1;
    // End of file: the count so far is returned, 0 if position was already there.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}
ssize_t CopyFileRange(int from, off_t* fromPosition, int to, size_t size) {
  return Retried([&] { return Sys().CopyFileRange(from, fromPosition, to, nullptr, size, 0); });
}

int Close(int fd) {
  if (Sys().Close(fd) == 0 || errno == EINTR) return 0;
  return -1;
}

}  // namespace os
}  // namespace torva
