#include "os/background_sync.h"

#include <cerrno>

#include "os/system_calls.h"

namespace torva::os {

BackgroundSync::BackgroundSync(int fd) : fd_(fd) {
  try {
    thread_ = std::thread([this] { Serve(); });
  } catch (const std::system_error&) {
    // No thread (a process limit): the syncs are left to the commit.
  }
}

BackgroundSync::~BackgroundSync() { (void)Finish(); }

void BackgroundSync::Request() {
  {
    const std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wanted_.notify_one();
}

std::error_code BackgroundSync::Finish() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wanted_.notify_one();
  if (thread_.joinable()) thread_.join();
  return failure_;
}

void BackgroundSync::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wanted_.wait(lock, [this] { return requested_ || ending_; });
    // A sync asked for is made even when the end has come since, so that its failure is known.
    if (!requested_) return;
    requested_ = false;
    lock.unlock();
    const bool failed = Fsync(fd_) != 0;
    const int error = errno;
    lock.lock();
    if (failed && !failure_) failure_ = std::error_code(error, std::generic_category());
  }
}

}  // namespace torva::os
