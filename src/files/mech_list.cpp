#include "files/mech_list.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "model/mech_types.h"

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

void SortMechEntries(std::span<MechListEntry> entries, const SortKeys& keys) {
  // The order of CompareMechEntries, made fast for long lists: each name is folded once, and what
  // std::sort moves is a 16-byte item whose Lead packs the leading keys, high byte first: a byte
  // for a tonnage or type, the first folded bytes of a name up to the end of the Lead (a shorter
  // name pads with 0, which sorts first as a name that ends first does); a descending key's bytes
  // are inverted. Only items with equal Leads go on to the full comparison, where only the sign
  // of a name comparison counts, so folded bytes compare as memcmp does.
  struct Folded {
    std::array<unsigned char, 64> Name{};
    std::uint8_t Length = 0;
  };
  struct Item {
    std::uint64_t Lead;
    std::uint32_t Index;
  };
  std::vector<Folded> folded(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view name = entries[i].MechName.view();
    folded[i].Length = static_cast<std::uint8_t>(name.size());
    for (std::size_t c = 0; c < name.size(); ++c)
      folded[i].Name[c] = static_cast<unsigned char>(FoldedByte(name[c]));
  }
  const auto keyValue = [&](int key, std::size_t i) -> int {
    return key == 2 ? entries[i].MechTonnage : entries[i].MechType;
  };
  std::vector<Item> items(entries.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::uint64_t value = 0;
    int bitsLeft = 64;
    for (const std::int8_t key : keys) {
      const int kind = key < 0 ? -key : key;
      if (kind == 1) {
        for (std::size_t c = 0; bitsLeft >= 8; ++c, bitsLeft -= 8) {
          const unsigned byte = folded[i].Name[c];
          value = (value << 8) | (key < 0 ? 255u - byte : byte);
        }
        break;  // the rest of the name is not in the Lead, so nothing after it can be
      }
      if (kind != 2 && kind != 3) continue;
      if (bitsLeft < 8) break;
      const auto byte = static_cast<unsigned>(keyValue(kind, i));
      value = (value << 8) | (key < 0 ? 255u - byte : byte);
      bitsLeft -= 8;
    }
    if (bitsLeft < 64) value <<= bitsLeft;
    items[i] = {value, static_cast<std::uint32_t>(i)};
  }
  const auto fullCompare = [&](std::uint32_t a, std::uint32_t b) {
    for (const std::int8_t key : keys) {
      int result = 0;
      switch (key < 0 ? -key : key) {
        case 1: {
          const Folded& x = folded[a];
          const Folded& y = folded[b];
          result = std::memcmp(x.Name.data(), y.Name.data(), std::min(x.Length, y.Length));
          if (result == 0) result = CompareNumbers(x.Length, y.Length);
          break;
        }
        case 2:
        case 3: result = CompareNumbers(keyValue(key < 0 ? -key : key, a), keyValue(key < 0 ? -key : key, b)); break;
        default: continue;
      }
      if (result != 0) return key < 0 ? result > 0 : result < 0;
    }
    return false;
  };
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.Lead != b.Lead) return a.Lead < b.Lead;
    return fullCompare(a.Index, b.Index);
  });
  std::vector<MechListEntry> sorted;
  sorted.reserve(entries.size());
  for (const Item& item : items) sorted.push_back(entries[item.Index]);
  std::copy(sorted.begin(), sorted.end(), entries.begin());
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
