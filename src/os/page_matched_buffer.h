#pragma once
// Memory to read a file into: bytes read from file offset X are put at an address that stands at
// X mod 4096 in its page, as they stand in the file's own page. The system copies a page into
// memory of the same alignment several times faster, on some machines, than into memory of
// another (a read into the C library's memory, 16 bytes into a page, took 4.5 times as long).

#include <cstddef>
#include <cstdint>
#include <utility>

#include "os/large_pages.h"

namespace torva::os {

// The bytes are not initialised: only what has been read into them is read back.
class PageMatchedBuffer {
 public:
  static constexpr std::size_t kPage = 4096;

  explicit PageMatchedBuffer(std::size_t capacity)
      : capacity_(capacity), size_(capacity + 2 * kPage), storage_(static_cast<std::uint8_t*>(AllocateBlock(size_))) {
    const auto at = reinterpret_cast<std::uintptr_t>(storage_);
    pageStart_ = storage_ + ((kPage - at % kPage) % kPage);
  }
  ~PageMatchedBuffer() { FreeBlock(storage_, size_); }

  // Moved, the bytes stay where they are; a copy would point into the original's.
  PageMatchedBuffer(PageMatchedBuffer&& other) noexcept
      : capacity_(other.capacity_), size_(std::exchange(other.size_, 0)),
        storage_(std::exchange(other.storage_, nullptr)), pageStart_(other.pageStart_) {}
  PageMatchedBuffer& operator=(PageMatchedBuffer&& other) noexcept {
    std::swap(capacity_, other.capacity_);
    std::swap(size_, other.size_);
    std::swap(storage_, other.storage_);
    std::swap(pageStart_, other.pageStart_);
    return *this;
  }
  PageMatchedBuffer(const PageMatchedBuffer&) = delete;
  PageMatchedBuffer& operator=(const PageMatchedBuffer&) = delete;

  // Where bytes read from file offset `offset` go: `capacity` bytes from there belong to the buffer.
  std::uint8_t* At(std::uint64_t offset) { return pageStart_ + offset % kPage; }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::size_t size_;  // of storage_
  std::uint8_t* storage_;
  std::uint8_t* pageStart_;
};

}  // namespace torva::os
