#include "files/mech_list.h"

#include <algorithm>
#include <charconv>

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
  std::sort(entries.begin(), entries.end(), [&keys](const MechListEntry& a, const MechListEntry& b) {
    return CompareMechEntries(a, b, keys) < 0;
  });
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
  // Written out by hand rather than through printf: listing a whole file formats one line per record.
  const auto pad = [&out](std::string_view text, std::size_t width) {
    out.append(text);
    if (text.size() < width) out.append(width - text.size(), ' ');
  };
  pad(name, 21);
  out += ' ';
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, tonnage).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  if (length < 3) out.append(3 - length, ' ');
  out.append(digits, length);
  out += ' ';
  pad(TechnologyName(mechType), 12);
}

}  // namespace torva
