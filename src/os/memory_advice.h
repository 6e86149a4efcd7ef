#pragma once
// Hints to the system about how memory will be used; they change speed, never results.

#include <cstddef>

namespace torva::os {

// Asks for the whole pages of `alignment` bytes inside [at, at + size) to be backed by large pages
// (2 MB where the system grants them), which makes reads all over a large block cheaper.
void AskForLargePages(void* at, std::size_t size, std::size_t alignment);

}  // namespace torva::os
