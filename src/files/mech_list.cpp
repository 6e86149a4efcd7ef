#include "files/mech_list.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <new>
#include <vector>

#include "model/mech_types.h"
#include "os/memory_advice.h"

namespace torva {
namespace {

// Only a to z fold; accented letters of the code page stay as they are.
constexpr int FoldedByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? u - ('a' - 'A') : u;
}

constexpr int CompareNumbers(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int CompareMechNames(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = FoldedByte(a[i]) - FoldedByte(b[i]);
    if (d != 0) return d;
  }
  return CompareNumbers(static_cast<int>(a.size()), static_cast<int>(b.size()));
}

int CompareMechEntries(const MechListEntry& a, const MechListEntry& b, const SortKeys& keys) {
  int result = 0;
  for (const std::int8_t key : keys) {
    if (result != 0) break;
    switch (key < 0 ? -key : key) {
      case 1: result = CompareMechNames(a.MechName.view(), b.MechName.view()); break;
      case 2: result = CompareNumbers(a.MechTonnage, b.MechTonnage); break;
      case 3: result = CompareNumbers(a.MechType, b.MechType); break;
      default: continue;
    }
    if (key < 0) result = -result;
  }
  return result;
}

namespace {

// Names are packed into blocks of this size; a name never runs across the end of a block. Behind
// each block lie kNameReadable more bytes, so that every name has that many readable from its start.
constexpr int kBlockBits = 21;
constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
constexpr std::size_t kBlockCapacity = kBlockSize - kNameReadable;

// Sorting reads names and entries all over a few dozen megabytes; in pages of 2 MB (where the
// system grants them) that costs far fewer address translations.
void AskForLargePages(void* at, std::size_t size) { os::AskForLargePages(at, size, kBlockSize); }
constexpr std::size_t kMaxBlocks = std::size_t{1} << (32 - kBlockBits);

typedef std::uint8_t LeadBytes __attribute__((vector_size(16)));
__extension__ typedef unsigned __int128 Lead128;

// The first 16 bytes of a name as the Lead holds them, the first byte highest: a to z folded, bytes
// past the name's end 0, all inverted for a descending key (255 - b).
Lead128 NameLead(const char* name, std::size_t length, bool descending) {
  constexpr LeadBytes kIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  LeadBytes bytes;
  std::memcpy(&bytes, name, sizeof bytes);
  const auto lower = reinterpret_cast<LeadBytes>(static_cast<LeadBytes>(bytes - 'a') < 26);
  bytes -= lower & ('a' - 'A');
  bytes &= reinterpret_cast<LeadBytes>(kIndex < static_cast<std::uint8_t>(length));
  if (descending) bytes = ~bytes;
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes, sizeof halves);
  static_assert(std::endian::native == std::endian::little);
  return Lead128{__builtin_bswap64(halves[0])} << 64 | __builtin_bswap64(halves[1]);
}

}  // namespace

PackedMechList::PackedMechList() = default;
PackedMechList::~PackedMechList() = default;

void PackedMechList::Reserve(std::size_t entries) {
  items_.reserve(entries);
  AskForLargePages(items_.data(), items_.capacity() * sizeof(Item));
}

void PackedMechList::FreeBlock::operator()(char* block) const { ::operator delete(block, std::align_val_t{kBlockSize}); }

void PackedMechList::Add(std::string_view name, std::uint8_t tonnage, std::uint8_t mechType) {
  if (name.size() > 64) name = name.substr(0, 64);
  if (blocks_.empty() || blockUsed_ + name.size() > kBlockCapacity) {
    if (blocks_.size() == kMaxBlocks) throw std::bad_alloc();
    blocks_.emplace_back(static_cast<char*>(::operator new(kBlockSize, std::align_val_t{kBlockSize})));
    AskForLargePages(blocks_.back().get(), kBlockSize);
    std::memset(blocks_.back().get(), 0, kBlockSize);
    blockUsed_ = 0;
  }
  std::memcpy(blocks_.back().get() + blockUsed_, name.data(), name.size());
  Item item;
  item.NameAt = static_cast<std::uint32_t>(((blocks_.size() - 1) << kBlockBits) | blockUsed_);
  item.Length = static_cast<std::uint8_t>(name.size());
  item.Tonnage = tonnage;
  item.MechType = mechType;
  items_.push_back(item);
  blockUsed_ += name.size();
}

std::string_view PackedMechList::Name(std::size_t i) const { return {NameStart(items_[i]), items_[i].Length}; }

void PackedMechList::Sort(const SortKeys& keys) {
  // The order of CompareMechEntries, made fast for long lists: what std::sort moves is a 24-byte
  // item whose 16 bytes of Lead pack the leading keys, high byte first: a byte for a tonnage or
  // type, the first folded bytes of a name up to the end of the Lead (a shorter name pads with 0,
  // which sorts first as a name that ends first does); a descending key's bytes are inverted. The
  // Lead is a prefix of the full order, so sorting by it alone leaves only runs of equal Leads to
  // be put in order; SortTies does that by the next 16 bytes of the name, and so on.
  const auto keyValue = [](int key, const Item& item) -> int { return key == 2 ? item.Tonnage : item.MechType; };
  NameInLead name;
  {
    int free = 128;
    for (const std::int8_t key : keys) {
      const int kind = key < 0 ? -key : key;
      if (kind == 1) {
        name = {true, key < 0, static_cast<std::size_t>(free / 8)};
        break;
      }
      if (kind == 2 || kind == 3) free -= 8;
    }
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    const std::string_view itemName = Name(i);
    // Built high byte first in a 128-bit number, so that nothing goes through memory.
    Lead128 lead = 0;
    int free = 128;  // bits of the Lead not yet filled, from the low end
    for (const std::int8_t key : keys) {
      const int kind = key < 0 ? -key : key;
      if (kind == 1) {
        lead |= NameLead(itemName.data(), itemName.size(), key < 0) >> (128 - free);
        break;  // the rest of the name is not in the Lead, so nothing after it can be
      }
      if (kind != 2 && kind != 3) continue;
      const auto byte = static_cast<unsigned>(keyValue(kind, item));
      free -= 8;
      lead |= Lead128{key < 0 ? 255u - byte : byte} << free;
    }
    SetLead(item, lead);
  }
  SortByLead(items_.begin(), items_.end());
  if (name.Present) {
    SortTies(keys, name, 0, items_.size(), name.BytesInLead);
    return;
  }
  // Without a name key every key is in the Lead: equal Leads are entries equal under the keys,
  // which keep their order in the file (names are packed in file order).
  for (std::size_t i = 0; i < items_.size();) {
    std::size_t j = i + 1;
    while (j < items_.size() && LeadOf(items_[j]) == LeadOf(items_[i])) ++j;
    std::sort(items_.begin() + static_cast<std::ptrdiff_t>(i), items_.begin() + static_cast<std::ptrdiff_t>(j),
              [](const Item& a, const Item& b) { return a.NameAt < b.NameAt; });
    i = j;
  }
}

void PackedMechList::SortByLead(std::vector<Item>::iterator begin, std::vector<Item>::iterator end) {
  std::sort(begin, end, [](const Item& a, const Item& b) { return LeadOf(a) < LeadOf(b); });
}

void PackedMechList::SortTies(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end,
                              std::size_t nameOffset) {
  for (std::size_t i = begin; i < end;) {
    std::size_t j = i + 1;
    while (j < end && LeadOf(items_[j]) == LeadOf(items_[i])) ++j;
    if (j - i > 1) SortRun(keys, name, i, j, nameOffset);
    i = j;
  }
}

void PackedMechList::SortRun(const SortKeys& keys, const NameInLead& name, std::size_t begin, std::size_t end,
                             std::size_t nameOffset) {
  // Every name of the run agrees with the others in its first nameOffset bytes (folded).
  bool longer = false;
  for (std::size_t i = begin; i < end; ++i) longer = longer || items_[i].Length > nameOffset;
  if (!longer) {
    // The names are equal: the keys after the name decide, through the full comparison, and
    // entries equal under every key keep their order in the file.
    std::sort(items_.begin() + static_cast<std::ptrdiff_t>(begin), items_.begin() + static_cast<std::ptrdiff_t>(end),
              [&](const Item& a, const Item& b) {
                const int order = CompareItems(a, b, keys);
                return order != 0 ? order < 0 : a.NameAt < b.NameAt;
              });
    return;
  }
  // The run is put in order by the next 16 bytes of the name, fetched once per item rather than
  // once per comparison; a name that has ended pads with 0 as in the Lead.
  for (std::size_t i = begin; i < end; ++i) {
    Item& item = items_[i];
    const Lead128 lead = item.Length > nameOffset
                             ? NameLead(NameStart(item) + nameOffset, item.Length - nameOffset, name.Descending)
                             : NameLead(NameStart(item), 0, name.Descending);
    SetLead(item, lead);
  }
  SortByLead(items_.begin() + static_cast<std::ptrdiff_t>(begin), items_.begin() + static_cast<std::ptrdiff_t>(end));
  SortTies(keys, name, begin, end, nameOffset + sizeof(Lead128));
}

const char* PackedMechList::NameStart(const Item& item) const {
  return blocks_[item.NameAt >> kBlockBits].get() + (item.NameAt & (kBlockSize - 1));
}

int PackedMechList::CompareItems(const Item& a, const Item& b, const SortKeys& keys) const {
  int result = 0;
  for (const std::int8_t key : keys) {
    if (result != 0) break;
    switch (key < 0 ? -key : key) {
      case 1: result = CompareMechNames({NameStart(a), a.Length}, {NameStart(b), b.Length}); break;
      case 2: result = CompareNumbers(a.Tonnage, b.Tonnage); break;
      case 3: result = CompareNumbers(a.MechType, b.MechType); break;
      default: continue;
    }
    if (key < 0) result = -result;
  }
  return result;
}

void SortMechEntries(std::span<MechListEntry> entries, const SortKeys& keys) {
  PackedMechList packed;
  packed.Reserve(entries.size());
  for (const MechListEntry& entry : entries) packed.Add(entry.MechName.view(), entry.MechTonnage, entry.MechType);
  packed.Sort(keys);
  for (std::size_t i = 0; i < packed.Size(); ++i) {
    MechListEntry& entry = entries[i];
    entry = MechListEntry{};
    const std::string_view name = packed.Name(i);
    std::copy(name.begin(), name.end(), entry.MechName.Chars);
    entry.MechTonnage = packed.Tonnage(i);
    entry.MechType = packed.MechType(i);
  }
}

std::string_view TechnologyName(int mechType) {
  // No record the programs write holds another type; a damaged one says so in the list.
  if (!IsMechType(mechType)) return "Unknown";
  return MechTypeShortName(mechType);
}

std::string FormatMechListLine(const MechListEntry& entry) {
  std::string line;
  AppendMechListLine(line, entry.MechName.view(), entry.MechTonnage, entry.MechType);
  return line;
}

void AppendMechListLine(std::string& out, std::string_view name, int tonnage, int mechType) {
  // Written straight into the output rather than through printf: listing a whole file formats one
  // line per record. Columns: the name padded to 21, a blank, the tonnage right-aligned in 3, a
  // blank, the technology padded to 12; a longer field pushes the rest along.
  char digits[12];
  const auto digitCount = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, tonnage).ptr - digits);
  const std::string_view technology = TechnologyName(mechType);
  const std::size_t nameWidth = std::max<std::size_t>(name.size(), 21);
  const std::size_t tonnageWidth = std::max<std::size_t>(digitCount, 3);
  const std::size_t technologyWidth = std::max<std::size_t>(technology.size(), 12);

  const std::size_t at = out.size();
  out.resize(at + nameWidth + 1 + tonnageWidth + 1 + technologyWidth, ' ');
  char* line = out.data() + at;
  std::memcpy(line, name.data(), name.size());
  line += nameWidth + 1;
  std::memcpy(line + tonnageWidth - digitCount, digits, digitCount);
  line += tonnageWidth + 1;
  std::memcpy(line, technology.data(), technology.size());
}

}  // namespace torva
