#pragma once
// The system calls through which files are opened, measured, written, flushed and renamed. They go
// through a table so that a test can make one of them fail (a full disk, an I/O error, a size
// query that fails, an interrupted call) and check that no file is harmed and no failure is
// reported as success. The calls of namespace os go through the table and run a call again when
// a signal interrupted it (EINTR), so that an interrupted call is never taken for a refusal.

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>

namespace torva {

struct SystemCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  int (*Close)(int fd);
  int (*Fstat)(int fd, struct stat* st);
  ssize_t (*Write)(int fd, const void* bytes, size_t size);
  ssize_t (*Pwrite)(int fd, const void* bytes, size_t size, off_t position);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
  int (*Access)(const char* path, int mode);
  int (*Fcntl)(int fd, int command, int argument);
  ssize_t (*Pread)(int fd, void* bytes, size_t size, off_t position);
  ssize_t (*CopyFileRange)(int from, off_t* fromPosition, int to, off_t* toPosition, size_t size, unsigned flags);
  int (*Syncfs)(int fd);
};

// The calls in use; the real ones unless a test has put others in.
SystemCalls& Sys();
// The real calls, for a test to fall back on.
const SystemCalls& RealSystemCalls();

namespace os {

// As the system calls of the same names, retried while interrupted by a signal.
int Open(const char* path, int flags, mode_t mode = 0666);
int Fstat(int fd, struct stat* st);
int Fsync(int fd);
// Puts everything written to the file system that holds fd on the disk, in one step.
int SyncFileSystem(int fd);
int Rename(const char* from, const char* to);
int Access(const char* path, int mode);
int Fcntl(int fd, int command, int argument = 0);
// One write or pwrite, retried while interrupted (the caller loops over short writes).
ssize_t Write(int fd, const void* bytes, size_t size);
ssize_t Pwrite(int fd, const void* bytes, size_t size, off_t position);
ssize_t Pread(int fd, void* bytes, size_t size, off_t position);
// Writes all size bytes, at position or (position empty) at the file's place, in as many writes as
// it takes: 0, or -1 (errno set; EIO for a write that took nothing) when a write fails.
int WriteAll(int fd, const void* bytes, size_t size, std::optional<off_t> position);
// Reads size bytes at position in as many reads as it takes, fewer only where the file ends:
// the bytes read, or -1 (errno set) when a read fails.
ssize_t PreadAll(int fd, void* bytes, size_t size, off_t position);
// Copies up to size bytes from `from` at *fromPosition to `to` at its file position, inside the
// kernel (or as a shared extent where the file system can); retried while interrupted.
ssize_t CopyFileRange(int from, off_t* fromPosition, int to, size_t size);
// Closes fd. An interrupted close has released the descriptor all the same (retrying could close
// another file's descriptor), so EINTR counts as done; any other failure is reported.
int Close(int fd);

}  // namespace os
}  // namespace torva
