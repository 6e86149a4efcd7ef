#pragma once
// Advisory whole-file locks between cooperating programs (flock): a lock belongs to the open file
// and goes with its last descriptor. Waiting, and what a lock protects, is the caller's business.

#include <system_error>

namespace torva::os {

// Takes an exclusive lock on fd without waiting: nothing on success,
// std::errc::resource_unavailable_try_again while another holds it, else the system's reason.
std::error_code TryLockExclusive(int fd);

}  // namespace torva::os
