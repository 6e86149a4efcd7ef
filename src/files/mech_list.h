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
#include <utility>
#include <vector>

#include "catalog/fixed_text.h"
#include "os/large_pages.h"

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
  PackedMechList(PackedMechList&&) noexcept;
  PackedMechList& operator=(PackedMechList&&) noexcept;
  PackedMechList(const PackedMechList&) = delete;
  PackedMechList& operator=(const PackedMechList&) = delete;

  void Reserve(std::size_t entries);
  // A name of at most 64 bytes; throws std::bad_alloc when memory is exhausted.
  void Add(std::string_view name, std::uint8_t tonnage, std::uint8_t mechType);
  void Sort(const SortKeys& keys);

  // Sorting a long list on several threads. Dealt joins `parts` (lists filled side by side from
  // stretches of one file, in file order) into one list dealt into buckets: every entry of a
  // bucket sorts before every entry of the next under `keys`, as many buckets as keep `threads`
  // threads busy. SortBucket puts one bucket in the order Sort gives it; different buckets may be
  // sorted on different threads at once, and the buckets sorted one after another are the order
  // of Sort, whatever the number of threads. Throws std::bad_alloc when memory is exhausted.
  static PackedMechList Dealt(std::vector<PackedMechList> parts, const SortKeys& keys, unsigned threads);
  std::size_t Buckets() const { return bucketStart_.empty() ? 1 : bucketStart_.size() - 1; }
  // The first entry of a bucket and one past its last.
  std::pair<std::size_t, std::size_t> Bucket(std::size_t bucket) const;
  void SortBucket(std::size_t bucket);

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
    std::uint64_t Lead, LeadRest;  // the leading keys packed for quick comparison (Sort)
    std::uint32_t NameAt;  // block (high bits) and offset in it (low bits) of the name
    std::uint8_t Length;
    std::uint8_t Tonnage;
    std::uint8_t MechType;
  };

  // The first name key: its direction, and how many leading bytes of the name the Lead holds.
  struct NameInLead {
    bool Present = false;
    bool Descending = false;
    std::size_t BytesInLead = 0;
  };
  // The leading name key of the keys, if any, and how much of the Lead is left for its bytes.
  static NameInLead NameInLeadOf(const SortKeys& keys);
  __extension__ using Lead128 = unsigned __int128;
  static Lead128 LeadOf(const Item& item) { return Lead128{item.Lead} << 64 | item.LeadRest; }
  static void SetLead(Item& item, Lead128 lead) {
    item.Lead = static_cast<std::uint64_t>(lead >> 64);
    item.LeadRest = static_cast<std::uint64_t>(lead);
  }
  Lead128 FirstLead(const SortKeys& keys, const Item& item) const;
  // The 16 folded name bytes from nameOffset on, as the Lead holds them.
  Lead128 NameLeadFrom(const Item& item, std::size_t nameOffset, bool descending) const;
  // Puts [begin, end) in order, where no item outside it has the Lead of one inside; the Leads
  // hold the name's bytes up to nameOffset.
  void SortStretch(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end,
                   std::size_t nameOffset);
  static bool AllLeadsEqualAndANameGoesOn(const std::vector<PackedMechList>& parts, std::size_t nameOffset);

  // The bucket boundaries of Dealt's sample sort.
  class Splitters {
   public:
    // At most wanted buckets, drawn from a sample of the parts' Leads; fewer where Leads repeat.
    static Splitters Sampled(const std::vector<PackedMechList>& parts, std::size_t wanted);
    std::size_t Buckets() const { return count_ + 1; }
    // The bucket of a Lead: the number of splitters at or below it.
    std::size_t BucketOf(Lead128 lead) const;

   private:
    std::vector<Lead128> sorted_;
    std::size_t count_ = 0;
  };
  // Sorts items whose Leads agree in their first `byte` bytes by their Leads alone.
  static void SortByLead(std::span<Item> items, int byte = 0);
  // Puts each run of equal Leads in [begin, end) in order; their names agree up to nameOffset.
  void SortTies(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end, std::size_t nameOffset);
  void SortRun(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end, std::size_t nameOffset);
  const char* NameStart(const Item& item) const;
  int CompareItems(const Item& a, const Item& b, const SortKeys& keys) const;

  // Makes items uninitialised: a joined list's array is written whole before it is read, by
  // several threads, and costs nothing before that. Large arrays are in large pages.
  template <typename T>
  struct UninitialisedAllocator : os::LargePageAllocator<T> {
    template <typename U>
    struct rebind {
      using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    explicit UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
      ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
  };

  std::vector<Item, UninitialisedAllocator<Item>> items_;
  struct ReturnBlock {
    void operator()(char* block) const;
  };
  std::vector<std::unique_ptr<char[], ReturnBlock>> blocks_;
  std::size_t blockUsed_ = 0;
  // Dealt's buckets: where each begins, and one past the last; the keys and how far into the
  // names the Leads reach.
  std::vector<std::size_t> bucketStart_;
  SortKeys keys_{};
  std::size_t nameOffset_ = 0;
};

// "%-21s %3d %-12s": the whole name (a longer one shifts the other columns), tonnage, technology.
std::string FormatMechListLine(const MechListEntry& entry);
// The same line appended to `out`, from the fields as they stand; for listing whole files quickly.
void AppendMechListLine(std::string& out, std::string_view name, int tonnage, int mechType);

// The short technology name of a mech type as lists show it; "Unknown" above 5.
std::string_view TechnologyName(int mechType);

}  // namespace torva
