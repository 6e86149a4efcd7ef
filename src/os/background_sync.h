#pragma once
// Takes a file's data to the disk on a thread of its own while the file is still being written, so
// that the sync that commits the file waits only for what came last. On some disks the sync costs
// about as much as the writing: 29 MB written and then synced waited 19 ms in the sync; synced
// 4 MB at a time behind the writing, under 1 ms.
//
// A sync's failure is kept: the system reports a failed write of a file's data to one sync of a
// descriptor only, so the later sync of the same descriptor would not see it.

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace torva::os {

class BackgroundSync {
 public:
  // Over an open descriptor that stays open until Finish. Where no thread can be started, Request
  // does nothing and the commit's sync does it all.
  explicit BackgroundSync(int fd);
  ~BackgroundSync();
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Asks for a sync of what has been written by now; it does not wait for it.
  void Request();
  // Waits for the syncs asked for and ends the thread; the first failure of a sync, if any.
  std::error_code Finish();

 private:
  void Serve();

  int fd_;
  std::mutex mutex_;
  std::condition_variable wanted_;
  bool requested_ = false, ending_ = false;
  std::error_code failure_;
  std::thread thread_;
};

}  // namespace torva::os
