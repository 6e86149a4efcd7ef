#pragma once
// Threads that stay as long as the crew does and do one job at a time together: Start hands the
// job to every thread, Wait returns when all have done it. Starting a thread costs tens of
// microseconds, so work that comes in many rounds (an import judges its designs a batch at a
// time) keeps its threads rather than start new ones for each round.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace torva::os {

class ThreadCrew {
 public:
  // As many threads as the system gives, up to `threads`.
  explicit ThreadCrew(std::size_t threads);
  // Waits for the job in hand, then ends the threads.
  ~ThreadCrew();
  ThreadCrew(const ThreadCrew&) = delete;
  ThreadCrew& operator=(const ThreadCrew&) = delete;

  std::size_t Size() const { return threads_.size(); }
  // Every thread runs job(its index, from 0) once; a crew that asked for threads and got none
  // runs job(0) here, before Start returns. The job in hand must be waited for first.
  void Start(std::function<void(std::size_t)> job);
  // Returns when every thread has done the job; an exception thrown by the job on any thread is
  // thrown again here (the first one).
  void Wait();

 private:
  void Serve(std::size_t index);

  std::mutex mutex_;
  std::condition_variable started_, finished_;
  std::function<void(std::size_t)> job_;
  std::uint64_t round_ = 0;  // how many jobs were started
  std::size_t busy_ = 0;     // threads still at the job in hand
  bool ending_ = false;
  bool runHere_ = false;  // threads were asked for and none could be started
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
};

}  // namespace torva::os
