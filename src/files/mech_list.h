#pragma once
// The mech chooser's view of a mech file: one entry per whole record (name, tonnage, type), the
// order the three sort keys give them, and the list line each entry is shown as. The dialog that
// shows the list and the file reading belong to others.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/fixed_text.h"

namespace torva {

// Three keys, the first deciding first: 0 none, +-1 name, +-2 tonnage, +-3 technology; a negative
// key sorts descending.
using SortKeys = std::array<std::int8_t, 3>;
inline constexpr SortKeys kDefaultSortKeys{1, 0, 0};

struct MechListEntry {
  FixedText<64> MechName;  // may lack its NUL in a damaged record; view() stops at 64
  std::uint8_t MechTonnage = 0;
  std::uint8_t MechType = 0;
};

// Negative, zero or positive, as a sorts before, with or after b under the keys.
int CompareMechEntries(const MechListEntry& a, const MechListEntry& b, const SortKeys& keys);
// The name key on its own: letters a to z compare as upper case, other bytes as they are.
int CompareMechNames(std::string_view a, std::string_view b);

// In the order of CompareMechEntries; entries equal under every key keep their order.
void SortMechEntries(std::span<MechListEntry> entries, const SortKeys& keys);

// Entries of a long file held for sorting in little memory: the names packed one after another,
// 24 bytes besides for each entry. Sort puts them in the order of CompareMechEntries; entries
// equal under every key (which the rules leave in no particular order) keep their order in the
// file, so the chooser and `torva sort` list such designs as they are stored.
// How many bytes from a packed name's start may be read (to copy or compare a fixed width).
inline constexpr std::size_t kNameReadable = 64;

class PackedMechList {
 public:
  PackedMechList();
  ~PackedMechList();
  PackedMechList(const PackedMechList&) = delete;
  PackedMechList& operator=(const PackedMechList&) = delete;

  void Reserve(std::size_t entries);
  // A name of at most 64 bytes; throws std::bad_alloc when memory is exhausted.
  void Add(std::string_view name, std::uint8_t tonnage, std::uint8_t mechType);
  void Sort(const SortKeys& keys);

  std::size_t Size() const { return items_.size(); }
  // The name, with kNameReadable bytes readable from its start whatever its length.
  std::string_view Name(std::size_t i) const;
  // Asks for the name of entry i to be brought into the cache: after sorting, names are read in
  // an order that jumps all over memory.
  void Prefetch(std::size_t i) const { __builtin_prefetch(Name(i).data()); }
  std::uint8_t Tonnage(std::size_t i) const { return items_[i].Tonnage; }
  std::uint8_t MechType(std::size_t i) const { return items_[i].MechType; }

 private:
  struct Item {
    std::uint64_t Lead = 0, LeadRest = 0;  // the leading keys packed for quick comparison (Sort)
    std::uint32_t NameAt = 0;  // block (high bits) and offset in it (low bits) of the name
    std::uint8_t Length = 0;
    std::uint8_t Tonnage = 0;
    std::uint8_t MechType = 0;
  };

  // The first name key: its direction, and how many leading bytes of the name the Lead holds.
  struct NameInLead {
    bool Present = false;
    bool Descending = false;
    std::size_t BytesInLead = 0;
  };
  __extension__ using Lead128 = unsigned __int128;
  static Lead128 LeadOf(const Item& item) { return Lead128{item.Lead} << 64 | item.LeadRest; }
  static void SetLead(Item& item, Lead128 lead) {
    item.Lead = static_cast<std::uint64_t>(lead >> 64);
    item.LeadRest = static_cast<std::uint64_t>(lead);
  }
  static void SortByLead(std::vector<Item>::iterator begin, std::vector<Item>::iterator end);
  // Puts each run of equal Leads in [begin, end) in order; their names agree up to nameOffset.
  void SortTies(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end, std::size_t nameOffset);
  void SortRun(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end, std::size_t nameOffset);
  const char* NameStart(const Item& item) const;
  int CompareItems(const Item& a, const Item& b, const SortKeys& keys) const;

  std::vector<Item> items_;
  struct FreeBlock {
    void operator()(char* block) const;
  };
  std::vector<std::unique_ptr<char[], FreeBlock>> blocks_;
  std::size_t blockUsed_ = 0;
};

// "%-21s %3d %-12s": the whole name (a longer one shifts the other columns), tonnage, technology.
std::string FormatMechListLine(const MechListEntry& entry);
// The same line appended to `out`, from the fields as they stand; for listing whole files quickly.
void AppendMechListLine(std::string& out, std::string_view name, int tonnage, int mechType);

// The short technology name of a mech type as lists show it; "Unknown" above 5.
std::string_view TechnologyName(int mechType);

}  // namespace torva
