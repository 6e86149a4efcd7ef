#include "files/temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = ".tmp";

// Start time of a process in clock ticks since boot (the 22nd field of /proc/PID/stat), which
// tells a process from a later one that got the same id. Nothing when the process does not run.
std::optional<unsigned long long> StartTimeOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold blanks; the fields after it do not.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return std::nullopt;
  return std::strtoull(field.c_str(), nullptr, 10);
}

unsigned HostTag() {
  static const unsigned tag = [] {
    char host[256] = {};
    (void)::gethostname(host, sizeof host - 1);
    return static_cast<unsigned>(std::hash<std::string>{}(host));
  }();
  return tag;
}

// Asked again after a fork: a child is another process with its own start.
unsigned long long OwnStartTime() {
  static std::atomic<long> known{0};
  static std::atomic<unsigned long long> start{0};
  const long pid = ::getpid();
  if (known.load() != pid) {
    start = StartTimeOf(pid).value_or(0);
    known = pid;
  }
  return start;
}

std::string Prefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// The name's maker, from "<prefix><host>-<pid>-<start>-<random>.tmp".
struct Maker {
  unsigned Host = 0;
  long Pid = 0;
  unsigned long long Start = 0;
};

std::optional<Maker> MakerOf(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() + std::strlen(kSuffix) || name.compare(0, prefix.size(), prefix) != 0 ||
      !name.ends_with(kSuffix))
    return std::nullopt;
  Maker maker;
  unsigned random = 0;
  int used = 0;
  const std::string tag = name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(kSuffix));
  if (std::sscanf(tag.c_str(), "%8x-%ld-%llu-%8x%n", &maker.Host, &maker.Pid, &maker.Start, &random, &used) != 4 ||
      static_cast<std::size_t>(used) != tag.size() || maker.Pid <= 0)
    return std::nullopt;
  return maker;
}

// Armed temporary files, for the signal handler, which may only read plain memory: enough for a
// batch on 32 cores, each with a file being written and a spare (a file beyond these is not
// removed by a signal, but by the next run that sweeps its folder).
constexpr int kSlots = 64;
struct Slot {
  std::atomic<int> State{0};  // 0 free, 1 being filled, 2 armed
  char Path[PATH_MAX] = {};
};
Slot gSlots[kSlots];

void RemoveArmedAndStop(int signal) {
  for (Slot& slot : gSlots)
    if (slot.State.load() == 2) (void)::unlink(slot.Path);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction current{};
      // A program that handles or ignores the signal itself keeps its way.
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
      struct sigaction handler{};
      handler.sa_handler = RemoveArmedAndStop;
      sigemptyset(&handler.sa_mask);
      (void)::sigaction(signal, &handler, nullptr);
    }
  });
}

}  // namespace

fs::path TemporaryNameFor(const fs::path& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  char tag[96];
  std::snprintf(tag, sizeof tag, "%08x-%ld-%llu-%08x%s", HostTag(), static_cast<long>(::getpid()),
                OwnStartTime(), seed ^ (counter++ * 7919u) ^ (attempt * 104729u), kSuffix);
  std::string name = Prefix(target);
  name.append(tag);
  return target.parent_path() / name;
}

namespace {

// Removes the abandoned temporary files of a folder; prefixOf gives the prefix a name must carry
// (empty: the name is none of ours).
template <typename PrefixOf>
void RemoveAbandoned(const fs::path& folder, PrefixOf prefixOf) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string prefix = prefixOf(name);
    if (prefix.empty()) continue;
    const auto maker = MakerOf(name, prefix);
    if (!maker || maker->Host != HostTag() || maker->Pid == ::getpid()) continue;
    const auto running = StartTimeOf(maker->Pid);
    if (running && *running == maker->Start) continue;
    // Without /proc nothing can be known about the maker; leave its file alone.
    if (!running && !fs::exists("/proc/self/stat")) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace

void RemoveAbandonedTemporaries(const fs::path& target) {
  const std::string prefix = Prefix(target);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  RemoveAbandoned(folder, [&](const std::string&) { return prefix; });
}

void RemoveAbandonedTemporariesIn(const fs::path& folder) {
  // "<prefix><tag>.tmp": the prefix ends at the last dot before the tag, whatever the target's name.
  RemoveAbandoned(folder.empty() ? fs::path(".") : folder, [](const std::string& name) {
    if (name.empty() || name.front() != '.' || !name.ends_with(kSuffix)) return std::string();
    const auto dot = name.rfind('.', name.size() - std::strlen(kSuffix) - 1);
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(0, dot + 1);
  });
}

SignalCleanup::SignalCleanup(const fs::path& temporary) : slot_(-1) {
  InstallHandlers();
  std::error_code ec;
  const std::string path = fs::absolute(temporary, ec).string();
  if (ec || path.size() >= PATH_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    int free = 0;
    if (!gSlots[i].State.compare_exchange_strong(free, 1)) continue;
    std::memcpy(gSlots[i].Path, path.c_str(), path.size() + 1);
    gSlots[i].State.store(2);
    slot_ = i;
    return;
  }
}

SignalCleanup::~SignalCleanup() {
  if (slot_ >= 0) gSlots[slot_].State.store(0);
}

}  // namespace torva
