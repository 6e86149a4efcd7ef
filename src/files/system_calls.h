#pragma once
// The few system calls through which mech files are opened, measured, written and flushed. They go
// through this table so that a test can make one of them fail (a full disk, an I/O error, a size
// query that fails) and check that no file is harmed and no failure is reported as success.

#include <sys/stat.h>
#include <sys/types.h>

namespace torva {

struct SystemCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  int (*Fstat)(int fd, struct stat* st);
  ssize_t (*Write)(int fd, const void* bytes, size_t size);
  ssize_t (*Pwrite)(int fd, const void* bytes, size_t size, off_t position);
  int (*Fsync)(int fd);
};

// The calls in use; the real ones unless a test has put others in.
SystemCalls& Sys();
// The real calls, for a test to fall back on.
const SystemCalls& RealSystemCalls();

}  // namespace torva
