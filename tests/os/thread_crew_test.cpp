#include "os/thread_crew.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace torva::os {
namespace {

// Round after round every thread does the job once, and Wait returns only when all have; what a
// round's job wrote is there for the next round to read.
TEST(ThreadCrew, EveryThreadDoesEachJobOnceAndWaitWaitsForAll) {
  ThreadCrew crew(5);
  ASSERT_EQ(crew.Size(), 5u);
  std::vector<int> seen(5, 0);  // written by one thread each, read here after Wait
  for (int round = 1; round <= 200; ++round) {
    crew.Start([&](std::size_t thread) { seen[thread] += round; });
    crew.Wait();
    for (const int sum : seen) ASSERT_EQ(sum, round * (round + 1) / 2) << "round " << round;
  }
  ThreadCrew none(0);
  none.Start([](std::size_t) { FAIL() << "a crew of none ran a job"; });
  none.Wait();
}

TEST(ThreadCrew, AnExceptionOfAJobComesOutOfWaitAndTheCrewGoesOn) {
  ThreadCrew crew(3);
  std::atomic<int> ran{0};
  crew.Start([&](std::size_t thread) {
    ++ran;
    if (thread == 1) throw std::runtime_error("thread 1");
  });
  EXPECT_THROW(crew.Wait(), std::runtime_error);
  EXPECT_EQ(ran.load(), 3);
  crew.Start([&](std::size_t) { ++ran; });
  EXPECT_NO_THROW(crew.Wait());
  EXPECT_EQ(ran.load(), 6);
}

}  // namespace
}  // namespace torva::os
