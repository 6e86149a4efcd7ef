#include "os/thread_crew.h"

#include <cassert>
#include <system_error>
#include <utility>

namespace torva::os {

ThreadCrew::ThreadCrew(std::size_t threads) {
  threads_.reserve(threads);
  try {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Serve(i); });
  } catch (const std::system_error&) {
    // The system gives no more threads (a limit of the process or the user): the crew is the
    // threads it has, and without any the jobs run on the thread that starts them.
    runHere_ = threads_.empty();
  }
}

ThreadCrew::~ThreadCrew() {
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadCrew::Start(std::function<void(std::size_t)> job) {
  if (runHere_) {
    try {
      job(0);
    } catch (...) {
      failure_ = std::current_exception();
    }
    return;
  }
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
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void ThreadCrew::Serve(std::size_t index) {
  std::uint64_t done = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      started_.wait(lock, [&] { return ending_ || round_ != done; });
      if (ending_) return;
      done = round_;
    }
    // The job stays as it is until every thread is done with it.
    std::exception_ptr failure;
    try {
      job_(index);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    if (failure && !failure_) failure_ = failure;
    if (--busy_ == 0) finished_.notify_all();
  }
}

}  // namespace torva::os
