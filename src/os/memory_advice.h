#pragma once
// What the system tells about memory (large blocks in large pages are os/large_pages.h's).

#include <cstddef>
#include <cstdint>

namespace torva::os {

// The machine's physical memory in bytes (0 when the system does not tell): a list that would need
// more can only fail.
std::uint64_t PhysicalMemoryBytes();

}  // namespace torva::os
