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

std::string_view PackedMechList::Name(std::size_t i) const {
  const Item& item = items_[i];
  return {blocks_[item.NameAt >> kBlockBits].get() + (item.NameAt & (kBlockSize - 1)), item.Length};
}

void PackedMechList::Sort(const SortKeys& keys) {
  // The order of CompareMechEntries, made fast for long lists: what std::sort moves is a 24-byte
  // item whose 16 bytes of Lead pack the leading keys, high byte first: a byte for a tonnage or
  // type, the first folded bytes of a name up to the end of the Lead (a shorter name pads with 0,
  // which sorts first as a name that ends first does); a descending key's bytes are inverted. Only
  // items with equal Leads go on to the full comparison, where only the sign counts. The Lead is a
  // prefix of the full order, so every comparison comes out as the full one would, and std::sort
  // leaves entries that are equal under the keys in the order it always has.
  const auto keyValue = [](int key, const Item& item) -> int { return key == 2 ? item.Tonnage : item.MechType; };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    const std::string_view name = Name(i);
    // Built high byte first in a 128-bit number, so that nothing goes through memory.
    Lead128 lead = 0;
    int free = 128;  // bits of the Lead not yet filled, from the low end
    for (const std::int8_t key : keys) {
      const int kind = key < 0 ? -key : key;
      if (kind == 1) {
        if (free > 0) lead |= NameLead(name.data(), name.size(), key < 0) >> (128 - free);
        break;  // the rest of the name is not in the Lead, so nothing after it can be
      }
      if (kind != 2 && kind != 3) continue;
      if (free == 0) break;
      const auto byte = static_cast<unsigned>(keyValue(kind, item));
      free -= 8;
      lead |= Lead128{key < 0 ? 255u - byte : byte} << free;
    }
    item.Lead = static_cast<std::uint64_t>(lead >> 64);
    item.LeadRest = static_cast<std::uint64_t>(lead);
  }
  const auto fullCompare = [&](const Item& a, const Item& b) {
    for (const std::int8_t key : keys) {
      const int kind = key < 0 ? -key : key;
      int result = 0;
      switch (kind) {
        case 1: {
          const char* x = blocks_[a.NameAt >> kBlockBits].get() + (a.NameAt & (kBlockSize - 1));
          const char* y = blocks_[b.NameAt >> kBlockBits].get() + (b.NameAt & (kBlockSize - 1));
          result = CompareMechNames({x, a.Length}, {y, b.Length});
          break;
        }
        case 2:
        case 3: result = CompareNumbers(keyValue(kind, a), keyValue(kind, b)); break;
        default: continue;
      }
      if (result != 0) return key < 0 ? result > 0 : result < 0;
    }
    return false;
  };
  // The two halves of the Lead compared as one 128-bit number: one unpredictable branch less.
  std::sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
    const Lead128 x = Lead128{a.Lead} << 64 | a.LeadRest, y = Lead128{b.Lead} << 64 | b.LeadRest;
    if (x != y) [[likely]] return x < y;
    return fullCompare(a, b);
  });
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
