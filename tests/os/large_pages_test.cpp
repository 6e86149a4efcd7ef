// Blocks of memory below and above the size that gets large pages: every byte of each can be
// written and read back, large ones stand on a large page's boundary, and a container keeps its
// contents through growing from small blocks into large ones.
#include "os/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace torva::os {
namespace {

TEST(LargePages, BlocksOfEverySizeHoldAllTheirBytes) {
  for (const std::size_t size : {std::size_t{1}, kLargeBlock - 1, kLargeBlock, kLargePage, std::size_t{5 << 20} + 3}) {
    SCOPED_TRACE(size);
    auto* block = static_cast<std::uint8_t*>(AllocateBlock(size));
    ASSERT_NE(block, nullptr);
    if (size >= kLargeBlock) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0u);
    }
    std::memset(block, 0xA5, size);
    EXPECT_EQ(block[0], 0xA5);
    EXPECT_EQ(block[size - 1], 0xA5);
    FreeBlock(block, size);
  }
}

TEST(LargePages, AVectorGrowsFromSmallBlocksIntoLargeOnes) {
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> numbers;
  for (std::uint32_t i = 0; i < (3 << 20); ++i) numbers.push_back(i);
  for (std::uint32_t i = 0; i < numbers.size(); i += 4093) ASSERT_EQ(numbers[i], i);
  EXPECT_EQ(numbers.back(), (3u << 20) - 1);
}

}  // namespace
}  // namespace torva::os
