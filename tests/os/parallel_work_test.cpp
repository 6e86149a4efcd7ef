/*
 * Checks the two halves of spreading work over threads: RunOnThreads calls a job once for each
 * thread number from 0, and ShareOf gives a thread its half-open part of a range.
 */
#include "os/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace torva::os {
namespace {

// Every share runs once, and an exception from one comes out of the call after all have ended.
TEST(ParallelWork, RunsEveryShareAndPassesOnTheFirstException) {
  std::vector<std::atomic<int>> runs(6);
  RunOnThreads(6, [&](unsigned thread) { ++runs[thread]; });
  for (const auto& count : runs) EXPECT_EQ(count.load(), 1);

  std::atomic<int> ended{0};
  EXPECT_THROW(RunOnThreads(4,
                            [&](unsigned thread) {
                              // Counted before the throw, so the failing share is among the four
                              // as well.
                              ++ended;
                              if (thread == 2) throw std::runtime_error("share 2");
                            }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 4);
}

TEST(ParallelWork, SharesCoverTheRangeWithoutGapOrOverlap) {
  for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
    std::size_t next = 0;
    for (unsigned thread = 0; thread < 3; ++thread) {
      const auto [first, last] = ShareOf(count, 3, thread);
      EXPECT_EQ(first, next);
      // Shares may be empty: 1 item over 3 threads leaves two of them with nothing.
      EXPECT_LE(first, last);
      next = last;
    }
    EXPECT_EQ(next, count);
  }
}

}  // namespace
}  // namespace torva::os
