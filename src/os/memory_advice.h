#pragma once
// What the system tells about memory, and hints to it about how memory will be used (the hints
// change speed, never results).

#include <cstddef>
#include <cstdint>

namespace torva::os {

// Asks for the whole pages of `alignment` bytes inside [at, at + size) to be backed by large pages
// (2 MB where the system grants them), which makes reads all over a large block cheaper.
void AskForLargePages(void* at, std::size_t size, std::size_t alignment);

// The machine's physical memory in bytes (0 when the system does not tell): a list that would need
// more can only fail.
std::uint64_t PhysicalMemoryBytes();

}  // namespace torva::os
