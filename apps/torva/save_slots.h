#pragma once
// Where each design of an import goes in the new file, found by what saving compares of its name:
// every name of the target and of the input is looked up once, so the table keeps its keys and
// places side by side in one array (open addressing, linear probing) rather than a node per name,
// which made the lookups the slow part of an import of many designs.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "files/name_key.h"
#include "os/large_pages.h"

namespace torva::cli {

// What saving compares: the name up to its end, at most its first 21 characters.
struct SaveKey {
  std::array<char, kNameKeyLength> Chars{};
  static SaveKey Of(std::string_view name);
  friend bool operator==(const SaveKey&, const SaveKey&) = default;
};

class SaveSlots {
 public:
  // The place of the first design of key's name; `slot` when there was none, which it now is.
  // The second is true when key was new.
  std::pair<std::uint64_t, bool> FindOrAdd(const SaveKey& key, std::uint64_t slot);
  // Makes room for this many names in all, so that the table need not grow while they come.
  void Reserve(std::size_t names);

 private:
  struct Entry {
    SaveKey Key;
    bool Used = false;
    std::uint64_t Slot = 0;
  };
  Entry& EntryFor(const SaveKey& key);  // the entry holding key, or the free one where it goes
  void Grow(std::size_t size);

  using Entries = std::vector<Entry, os::LargePageAllocator<Entry>>;
  Entries entries_ = Entries(1024);  // a power of two, kept at most half full
  std::size_t used_ = 0;
};

}  // namespace torva::cli
