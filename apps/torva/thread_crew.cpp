/*
 * Keeps a fixed set of threads that each run the current job once per round with their own index.
 * Start publishes a job, and Wait must return before the next Start.
 */
#include "thread_crew.h"

#include <cassert>
#include <utility>

namespace torva::cli {

ThreadCrew::ThreadCrew(std::size_t threads) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Serve(i); });
}

ThreadCrew::~ThreadCrew() {
  // The running job must finish first, because Serve returns on ending_ without starting a pending
  // round.
  Wait();
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadCrew::Start(std::function<void(std::size_t)> job) {
  {
    std::lock_guard lock(mutex_);
    assert(busy_ == 0 && "the job before is not done");
    job_ = std::move(job);
    busy_ = threads_.size();
    ++round_;
  }
  started_.notify_all();
}

void ThreadCrew::Wait() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return busy_ == 0; });
}

void ThreadCrew::Serve(std::size_t index) {
  std::uint64_t done = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Comparing round numbers lets a thread that missed the notification still find the job, and
      // stops it running one twice.
      started_.wait(lock, [&] { return ending_ || round_ != done; });
      if (ending_) return;
      done = round_;
    }
    // The job stays as it is until every thread is done with it.
    job_(index);
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) finished_.notify_all();
  }
}

}  // namespace torva::cli
