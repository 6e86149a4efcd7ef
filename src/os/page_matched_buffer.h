#pragma once
// Memory to read a file into: bytes read from file offset X are put at an address that stands at
// X mod 4096 in its page, as they stand in the file's own page. The system copies a page into
// memory of the same alignment several times faster, on some machines, than into memory of
// another (a read into the C library's memory, 16 bytes into a page, took 4.5 times as long).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace torva::os {

class PageMatchedBuffer {
 public:
  static constexpr std::size_t kPage = 4096;

  explicit PageMatchedBuffer(std::size_t capacity) : capacity_(capacity), storage_(capacity + 2 * kPage) {
    const auto at = reinterpret_cast<std::uintptr_t>(storage_.data());
    pageStart_ = storage_.data() + ((kPage - at % kPage) % kPage);
  }

  // Moved, the bytes stay where they are; a copy would point into the original's.
  PageMatchedBuffer(PageMatchedBuffer&&) noexcept = default;
  PageMatchedBuffer& operator=(PageMatchedBuffer&&) noexcept = default;
  PageMatchedBuffer(const PageMatchedBuffer&) = delete;
  PageMatchedBuffer& operator=(const PageMatchedBuffer&) = delete;

  // Where bytes read from file offset `offset` go: `capacity` bytes from there belong to the buffer.
  std::uint8_t* At(std::uint64_t offset) { return pageStart_ + offset % kPage; }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::vector<std::uint8_t> storage_;
  std::uint8_t* pageStart_;
};

}  // namespace torva::os
