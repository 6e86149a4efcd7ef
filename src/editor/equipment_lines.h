#pragma once
// The lines of the equipment dialog's two lists and its totals, in the program's fixed formats:
// an available catalogue row, an installed weapon or item, an installed lot of ammunition. Every
// value that depends on the design is shown as resolved for it. The column starts, in characters,
// are those of the formats, so the list headings can stand over them.

#include <array>
#include <string>

namespace torva {

struct EquipmentTableEntry;
struct InstalledItem;
struct MechEditSession;

// "%-22s%-5s %-6s   %-2s    %-5s%-6s%-9s%-5s   %-3s   %-4s": name, heat, damage, minimum, short,
// medium, long range, tons, crits, ammunition per ton.
std::string AvailableLine(const EquipmentTableEntry& row, const MechEditSession& session);
// An installed equipment entry (the same ten fields, then its location name) or lot of ammunition
// (name, tons, crits, shots, location); empty for a foreign entry, which gets no line.
std::string InstalledLine(const InstalledItem& item);

// Where each heading's column begins in a line.
inline constexpr std::array<int, 9> kAvailableColumnStarts = {22, 28, 37, 43, 48, 54, 63, 71, 77};
inline constexpr std::array<int, 10> kInstalledColumnStarts = {22, 28, 37, 43, 48, 54, 63, 70, 74, 79};

// The totals line: heat and damage ("%d", or "%d-%d" when low and high differ), equipment tons
// ("%.2f") and equipment slots ("%d").
struct EquipmentTotalsText {
  std::string Heat, Damage, Tons, Crits;
};
EquipmentTotalsText EquipmentTotals(const MechEditSession& session);

}  // namespace torva
