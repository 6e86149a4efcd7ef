/*
 * Turns catalogue rows, installed items and a design's totals into text for the equipment dialog.
 * Both line functions print into a local buffer and pass it through Written. AvailableLine
 * resolves the row against the session, while InstalledLine uses the values already held by the
 * item. EquipmentTotals reads the session's totals as they stand and recalculates nothing.
 */
#include "editor/equipment_lines.h"

#include <cstdio>
#include <string_view>

#include "model/format_text.h"
#include "model/installed_item.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

// "%-5s" of a view that need not end in NUL: the precision is its length, so nothing is cut.
int Length(std::string_view text) { return static_cast<int>(text.size()); }
// The data pointer of an empty view may be null, which %s must not be given, so an empty literal
// takes its place.
const char* Chars(std::string_view text) { return text.empty() ? "" : text.data(); }

// A negative count means that formatting failed and the buffer cannot be used. A line too long for
// the buffer is cut but still ends in NUL, so the string stops in time.
std::string Written(const char* line, int n) {
  if (n < 0) return {};
  return std::string(line);
}

std::string Range(int low, int high) {
  return low == high ? FormatText("%d", low) : FormatText("%d-%d", low, high);
}

}  // namespace

std::string AvailableLine(const EquipmentTableEntry& row, const MechEditSession& session) {
  const ResolvedValues values = ResolveForSession(row, session);
  char line[160];
  const int n = std::snprintf(line, sizeof line, "%-22s%-5s %-6s   %-2s    %-5s%-6s%-9s%-5s   %-3s   %-4s",
                              row.Name.c_str(), row.Heat.c_str(), values.Damage.c_str(), row.MinRange.c_str(),
                              row.ShortRange.c_str(), row.MediumRange.c_str(), row.LongRange.c_str(),
                              values.Tons.c_str(), values.Crits.c_str(), row.AmmoPerTon.c_str());
  return Written(line, n);
}

std::string InstalledLine(const InstalledItem& item) {
  char line[160];
  const std::string_view where = item.LocationName;
  if (item.IsEquipment()) {
    const EquipmentTableEntry& row = *item.Equipment;
    const int n = std::snprintf(line, sizeof line, "%-22s%-5s %-6s   %-2s    %-5s%-6s%-9s%-5s  %-3s %-4s %-5.*s",
                                row.Name.c_str(), row.Heat.c_str(), item.Values.Damage.c_str(),
                                row.MinRange.c_str(), row.ShortRange.c_str(), row.MediumRange.c_str(),
                                row.LongRange.c_str(), item.Values.Tons.c_str(), item.Values.Crits.c_str(),
                                row.AmmoPerTon.c_str(), Length(where), Chars(where));
    return Written(line, n);
  }
  if (item.IsAmmo()) {
    const AmmoTableEntry& lot = *item.Ammo;
    // The six hyphens stand for heat, damage and the four ranges, at 22, 28, 37, 43, 48 and 54, so
    // that tons begin at 63 as in an equipment line.
    const int n = std::snprintf(line, sizeof line,
                                "%-22s-     -        -     -    -     -        %-5s  %-3s %-4s %-5.*s",
                                lot.Name.c_str(), lot.Tons.c_str(), lot.Crits.c_str(), lot.Shots.c_str(),
                                Length(where), Chars(where));
    return Written(line, n);
  }
  return {};
}

EquipmentTotalsText EquipmentTotals(const MechEditSession& session) {
  const DesignTotals& t = session.Totals;
  return {Range(t.TotalHeatLow, t.TotalHeatHigh), Range(t.TotalDamageLow, t.TotalDamageHigh),
          FormatText("%.2f", static_cast<double>(t.EquipmentTons)), FormatText("%d", t.EquipmentCrits)};
}

}  // namespace torva
