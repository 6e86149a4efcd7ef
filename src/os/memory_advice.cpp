/*
 * Asks for large pages inside a memory range and works out the machine's memory size.
 */
#include "os/memory_advice.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace torva::os {

void AskForLargePages(void* at, std::size_t size, std::size_t alignment) {
  // Begin is rounded up and end down, which needs a power of two as alignment; a range holding no
  // whole aligned unit makes no call.
  const auto begin = (reinterpret_cast<std::uintptr_t>(at) + alignment - 1) & ~(alignment - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(at) + size) & ~(alignment - 1);
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace torva::os
