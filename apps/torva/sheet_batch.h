#pragma once
// Runs independent pieces of work on several threads and hands their results back in the order of
// the pieces, so that a batch on all cores says the same thing in the same order as one run piece
// by piece. The work of one piece must not touch another's; the reports run on the calling thread.
// Neither may throw.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "os/processors.h"

namespace torva::cli {

// How many threads a batch uses when not told: one for each processor the process may run on, so
// that a batch started under `taskset -c 0` draws (and holds in memory) one sheet at a time.
inline unsigned DefaultJobs() { return os::ProcessorsAvailable(); }

template <typename Result>
void RunInOrder(std::size_t count, unsigned threads, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& report) {
  if (count == 0) return;
  threads = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, threads), count));
  if (threads == 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Result result = work(i);
      report(i, result);
    }
    return;
  }
  std::vector<std::optional<Result>> results(count);
  std::mutex mutex;
  std::condition_variable ready, room;
  std::atomic<std::size_t> next{0};
  // Results wait for their turn to be reported; no piece is begun further ahead than this of the
  // next to be reported, so that a slow report (a pipe to a pager) does not leave every result in
  // memory at once.
  const std::size_t ahead = 2 * std::size_t{threads};
  std::size_t reported = 0;
  auto worker = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      {
        std::unique_lock lock(mutex);
        room.wait(lock, [&] { return i < reported + ahead; });
      }
      Result result = work(i);
      {
        std::lock_guard lock(mutex);
        results[i].emplace(std::move(result));
      }
      ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Result> result;
    {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return results[i].has_value(); });
      result.swap(results[i]);
      reported = i + 1;
    }
    room.notify_all();
    report(i, *result);
  }
  for (std::thread& thread : pool) thread.join();
}

}  // namespace torva::cli
