#include "os/memory_advice.h"

#include <sys/mman.h>

#include <cstdint>

namespace torva::os {

void AskForLargePages(void* at, std::size_t size, std::size_t alignment) {
  const auto begin = (reinterpret_cast<std::uintptr_t>(at) + alignment - 1) & ~(alignment - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(at) + size) & ~(alignment - 1);
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace torva::os
