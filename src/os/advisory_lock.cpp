/*
 * Tries flock without blocking, repeats the call when a signal interrupts it, and turns other
 * failures into error codes.
 */
#include "os/advisory_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace torva::os {

std::error_code TryLockExclusive(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return std::make_error_code(std::errc::resource_unavailable_try_again);
    return {errno, std::generic_category()};
  }
}

}  // namespace torva::os
