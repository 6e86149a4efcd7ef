/*
 * Prints the lists by walking the installed list once for each section, so that entries keep the
 * list's order within their section. The first walk prints the weapons and notes whether the other
 * two sections are needed; without entries they get no heading. One row counter runs through the
 * whole drawing, so each section starts below the one before it. The line helpers pad and cut
 * their texts to fixed widths to keep the columns aligned.
 */
#include "sheets/sheet_inventory.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "catalog/catalog.h"
#include "catalog/number_rules.h"
#include "model/installed_item.h"
#include "model/mech_edit_session.h"
#include "sheets/sheet_canvas.h"

namespace torva {

namespace {

constexpr int kHeaderColumn = 5;
constexpr int kLineColumn = 7;
constexpr int kWeaponsRow = 68;
constexpr int kShotCirclesColumn = 44;
constexpr int kMostShotCircles = 50;
constexpr int kLastEquipmentRow = 91;
constexpr int kEquipmentColumnStep = 32;

// printf's "%-N.Ns" of a text that need not end in NUL: the precision and the characters.
int Precision(std::string_view text, int width) {
  // Capping at the text's own size keeps snprintf from reading past the view. "LT" with width 5
  // gives precision 2, and the format's own width pads it to five characters.
  return static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
}
// An empty view may carry a null pointer, which must not reach %s even with precision 0.
const char* Chars(std::string_view text) { return text.empty() ? "" : text.data(); }

void DrawWeaponLine(const SheetCanvas& canvas, int row, const InstalledItem& item) {
  const std::string_view location = item.LocationName;
  const EquipmentTableEntry& weapon = *item.Equipment;
  const ResolvedValues& resolved = item.Values;
  char line[128];
  // The widths and blanks add up to 67 characters. Heat starts at column 36 (7 + 5 + 1 + 22 + 1),
  // so a changed width shifts the later fields away from the heading in DrawInventory.
  std::snprintf(line, sizeof line, "%-5.*s %-22.22s %-4.4s  %-6.6s  %-5.5s  %-6.6s  %-9.9s", Precision(location, 5),
                Chars(location), weapon.Name.c_str(), weapon.Heat.c_str(), resolved.Damage.c_str(),
                weapon.ShortRange.c_str(), weapon.MediumRange.c_str(), weapon.LongRange.c_str());
  canvas.Text(kLineColumn, row, line);
}

void DrawAmmoLine(const SheetCanvas& canvas, int row, std::string_view location, const AmmoTableEntry& ammo) {
  char line[96];
  std::snprintf(line, sizeof line, "%-5.*s %-22.22s %s", Precision(location, 5), Chars(location), ammo.Name.c_str(),
                ammo.Shots.c_str());
  canvas.Text(kLineColumn, row, line);
  const int shots = LeadingNumber(ammo.Shots.view());
  // The largest lot drawn, 50 shots, fills columns 44 to 93; a bigger one shows its number alone.
  if (shots > kMostShotCircles) return;
  for (int k = 0; k < shots; ++k) canvas.Text(kShotCirclesColumn + k, row, "o");
}

void DrawEquipmentLine(const SheetCanvas& canvas, int column, int row, std::string_view location,
                       const EquipmentTableEntry& item) {
  char line[64];
  std::snprintf(line, sizeof line, "%-5.*s %-22.22s", Precision(location, 5), Chars(location), item.Name.c_str());
  canvas.Text(column, row, line);
}

}  // namespace

void DrawInventory(MechEditSession& session) {
  const SheetCanvas& canvas = CanvasOf(session);
  const EquipmentList& list = session.IE;
  canvas.Text(kHeaderColumn, kWeaponsRow, "Weapons:                       Heat  Damage  Short  Medium  Long");
  int row = kWeaponsRow + 1;
  bool anyEquipment = false;
  bool anyAmmo = false;
  for (int pos = 0; !list.IsNull(pos); ++pos) {
    const InstalledItem item = DescribeInstalled(session, pos);
    if (item.IsEquipment()) {
      if (item.Equipment->Has(kSheetWeaponMask)) DrawWeaponLine(canvas, row++, item);
      // Tested apart from the weapon mask: an entry that passes both tests is printed in both
      // sections.
      anyEquipment = anyEquipment || item.Equipment->Has(Equipment);
    } else if (item.IsAmmo()) {
      anyAmmo = true;
    }
  }

  if (anyAmmo) {
    // Leaves one blank row and one for the heading. After three weapons on rows 69 to 71, the
    // heading goes on row 73 and the first lot on row 74.
    row += 2;
    canvas.Text(kHeaderColumn, row - 1, "Ammo:                         Shots");
    for (int pos = 0; !list.IsNull(pos); ++pos)
      if (const InstalledItem item = DescribeInstalled(session, pos); item.IsAmmo())
        DrawAmmoLine(canvas, row++, item.LocationName, *item.Ammo);
  }

  if (!anyEquipment) return;
  row += 2;
  canvas.Text(kHeaderColumn, row - 1, "Equipment:");
  int column = kLineColumn;
  const int firstRow = row;
  for (int pos = 0; !list.IsNull(pos); ++pos) {
    const InstalledItem item = DescribeInstalled(session, pos);
    if (!item.IsEquipment() || !item.Equipment->Has(Equipment)) continue;
    DrawEquipmentLine(canvas, column, row++, item.LocationName, *item.Equipment);
    // Checked after drawing, so a column gets at least one line even when the lists above already
    // reach past row 91. Lines are 28 characters wide, which leaves four blanks before the next
    // column.
    if (row > kLastEquipmentRow) {
      row = firstRow;
      column += kEquipmentColumnStep;
    }
  }
}

}  // namespace torva
