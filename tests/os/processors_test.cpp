#include "os/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace torva::os {
namespace {

// A process started under `taskset -c 0` gets one thread of work, not one per core of the machine.
TEST(Processors, AreTheOnesTheAffinityMaskAllows) {
  cpu_set_t saved;
  ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(ProcessorsAvailable(), static_cast<unsigned>(CPU_COUNT(&saved)));

  int first = 0;
  while (!CPU_ISSET(first, &saved)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned underOne = ProcessorsAvailable();
  ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(underOne, 1u);
}

}  // namespace
}  // namespace torva::os
