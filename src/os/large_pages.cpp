#include "os/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace torva::os {
namespace {

// A large block is mapped in whole large pages, aligned to one, so that each can be a large page.
std::size_t MappedSize(std::size_t size) { return (size + kLargePage - 1) & ~(kLargePage - 1); }

}  // namespace

void* AllocateBlock(std::size_t size) {
  if (size < kLargeBlock) return ::operator new(size);
  const std::size_t mapped = MappedSize(size);
  if (mapped < size) throw std::bad_alloc();
  // One large page more than needed, and the ends that do not fall on the alignment given back.
  void* const area = ::mmap(nullptr, mapped + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(area);
  const auto aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
  if (aligned > start) (void)::munmap(area, aligned - start);
  if (const std::size_t tail = kLargePage - (aligned - start); tail > 0)
    (void)::munmap(reinterpret_cast<void*>(aligned + mapped), tail);
  (void)::madvise(reinterpret_cast<void*>(aligned), mapped, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size < kLargeBlock) return ::operator delete(block);
  (void)::munmap(block, MappedSize(size));
}

}  // namespace torva::os
