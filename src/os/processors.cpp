#include "os/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace torva::os {

unsigned ProcessorsAvailable() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Where the mask cannot be had, every core is the best guess there is.
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
}

}  // namespace torva::os
