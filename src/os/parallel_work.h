#pragma once
// Work shared out over a few threads for the length of one call: each thread is given its number
// and finds its own share from it. Nothing here outlives the call.

#include <cstddef>
#include <functional>
#include <utility>

namespace torva::os {

// Runs work(0) ... work(threads - 1) at once, work(0) on the calling thread, and returns when all
// have returned. Where a thread cannot be started, its share runs on the calling thread after its
// own. An exception thrown by any share is thrown again here once all have ended (the first one).
void RunOnThreads(unsigned threads, const std::function<void(unsigned thread)>& work);

// Share `thread` of `threads` nearly equal shares of [0, count): its first and one past its last.
constexpr std::pair<std::size_t, std::size_t> ShareOf(std::size_t count, unsigned threads, unsigned thread) {
  return {count * thread / threads, count * (thread + 1) / threads};
}

}  // namespace torva::os
