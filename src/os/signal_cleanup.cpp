#include "os/signal_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "os/system_calls.h"

namespace torva {
namespace {

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Armed files, for the signal handler, which may only read plain memory: enough for a batch on 64
// cores, each with a file being written and a spare, and a group of written files waiting for
// their sync (1 MB of paths in all).
constexpr int kSlots = 256;
enum SlotState : int { kFree = 0, kCreating = 1, kArmed = 2 };
struct Slot {
  std::atomic<int> State{kFree};
  char Path[PATH_MAX] = {};
};
Slot gSlots[kSlots];
// Set by the handler before it looks at the slots; a file not yet begun is then not made at all.
std::atomic<bool> gStopping{false};

void RemoveArmedAndStop(int signal) {
  gStopping.store(true);
  for (Slot& slot : gSlots) {
    // Another thread is between creating its file and arming it (signals are held back in that
    // thread meanwhile, so it is not this one): the file is armed in a moment.
    for (long spins = 0; slot.State.load() == kCreating && spins < 1'000'000'000L; ++spins) {
    }
    if (slot.State.load() == kArmed) (void)::unlink(slot.Path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Asked every time a file is armed, not once: a child process that reset the signals to their
// defaults after its parent armed files must still have its own removed.
void InstallHandlers() {
  for (const int signal : kStoppingSignals) {
    struct sigaction current{};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction handler{};
    handler.sa_handler = RemoveArmedAndStop;
    sigemptyset(&handler.sa_mask);
    (void)::sigaction(signal, &handler, nullptr);
  }
}

// Holds the stopping signals back in this thread for its lifetime.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kStoppingSignals) sigaddset(&held, signal);
    (void)::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { (void)::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

int TakeSlot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (!gSlots[i].State.compare_exchange_strong(free, kCreating)) continue;
    std::memcpy(gSlots[i].Path, path.c_str(), path.size() + 1);
    return i;
  }
  return -1;
}

}  // namespace

std::unique_ptr<SignalCleanup> SignalCleanup::CreateArmed(const std::filesystem::path& path, int flags, mode_t mode,
                                                          int& fd) {
  InstallHandlers();
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).string();
  const HeldSignals held;
  const int slot = ec ? -1 : TakeSlot(absolute);
  // A handler that began before the slot was taken would not wait for it: then make nothing.
  if (gStopping.load()) {
    if (slot >= 0) gSlots[slot].State.store(kFree);
    fd = -1;
    errno = EINTR;
    return nullptr;
  }
  do {
    fd = Sys().Open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int why = errno;
    if (slot >= 0) gSlots[slot].State.store(kFree);
    errno = why;
    return nullptr;
  }
  if (slot >= 0) gSlots[slot].State.store(kArmed);
  return std::unique_ptr<SignalCleanup>(new SignalCleanup(slot));
}

SignalCleanup::~SignalCleanup() {
  if (slot_ >= 0) gSlots[slot_].State.store(kFree);
}

}  // namespace torva
