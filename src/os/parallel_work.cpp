/*
 * Runs the shares of one call on fresh threads and on the caller, keeping the first exception
 * caught under a mutex until all threads are joined.
 */
#include "os/parallel_work.h"

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace torva::os {

void RunOnThreads(unsigned threads, const std::function<void(unsigned thread)>& work) {
  std::mutex mutex;
  std::exception_ptr first;
  const auto run = [&](unsigned thread) {
    try {
      work(thread);
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!first) first = std::current_exception();
    }
  };
  std::vector<std::thread> started;
  std::vector<unsigned> left;
  // Room for all is made up front, so emplace_back never has to grow the vector while threads run.
  started.reserve(threads);
  for (unsigned thread = 1; thread < threads; ++thread) {
    try {
      started.emplace_back(run, thread);
    } catch (const std::system_error&) {
      left.push_back(thread);  // no thread to be had: done here instead
    }
  }
  run(0);
  for (const unsigned thread : left) run(thread);
  for (std::thread& thread : started) thread.join();
  // No lock is needed here: the joins have ended all other writers.
  if (first) std::rethrow_exception(first);
}

}  // namespace torva::os
