#include "os/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>

#include "os/process_info.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSuffix = ".tmp";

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
    start = os::ProcessStartTime(pid).value_or(0);
    known = pid;
  }
  return start;
}

// A temporary name is "." + the target's name + "." + a tag of at most 63 characters + ".tmp", and a
// name may have 255 bytes: a long target's name is cut, so that every file can be replaced. The cut
// is the same for making and for sweeping, and a name it makes alike for two targets still tells
// its maker.
constexpr std::size_t kTargetNameKept = 160;

std::string Prefix(const fs::path& target) {
  return "." + target.filename().string().substr(0, kTargetNameKept) + ".";
}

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
    const auto running = os::ProcessStartTime(maker->Pid);
    if (running && *running == maker->Start) continue;
    // Where the system tells nothing about processes, nothing can be known about the maker; leave its file alone.
    if (!running && !os::ProcessInfoAvailable()) continue;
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

}  // namespace torva
