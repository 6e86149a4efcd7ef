#pragma once
// The mech chooser's view of a mech file: one entry per whole record (name, tonnage, type), the
// order the three sort keys give them, and the list line each entry is shown as. The dialog that
// shows the list and the file reading belong to others.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

void SortMechEntries(std::span<MechListEntry> entries, const SortKeys& keys);

// "%-21s %3d %-12s": the whole name (a longer one shifts the other columns), tonnage, technology.
std::string FormatMechListLine(const MechListEntry& entry);
// The same line appended to `out`, from the fields as they stand; for listing whole files quickly.
void AppendMechListLine(std::string& out, std::string_view name, int tonnage, int mechType);

// The short technology name of a mech type as lists show it; "Unknown" above 5.
std::string_view TechnologyName(int mechType);

}  // namespace torva
