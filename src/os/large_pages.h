#pragma once
// Memory for blocks of a megabyte or more, straight from the system and in large pages (2 MB)
// where it grants them. On some machines the first touch of each 4 KB page costs microseconds: an
// import touched 30 MB for the first time and spent more on that than on reading 100 MB of JSON.
// Smaller blocks come from the C++ library as usual.

#include <cstddef>
#include <new>

namespace torva::os {

inline constexpr std::size_t kLargePage = 2 << 20;
inline constexpr std::size_t kLargeBlock = 1 << 20;  // from this size on, a block gets large pages

// `size` bytes, not initialised (from the system they read as zero); throws std::bad_alloc.
void* AllocateBlock(std::size_t size);
// Gives back a block of AllocateBlock's, with the size it was asked for.
void FreeBlock(void* block, std::size_t size) noexcept;

// For containers of large arrays (a hash table of every name of an import).
template <typename T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}  // NOLINT: allocators convert
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { FreeBlock(block, n * sizeof(T)); }
  template <typename U>
  friend bool operator==(const LargePageAllocator&, const LargePageAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace torva::os
