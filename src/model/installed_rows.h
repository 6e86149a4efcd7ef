#pragma once
// Every catalogue Id with its values already read through the number rules, built once, so that the
// evaluation's walk over the installed equipment parses no text. Rows whose values depend on the
// design are marked; their numbers come from the catalogue's resolution for each design.

#include <span>

#include "catalog/catalog.h"

namespace torva {

struct InstalledRow {
  IdKind Kind = IdKind::Foreign;
  const EquipmentTableEntry* Equipment = nullptr;  // for Kind Equipment
  const AmmoTableEntry* Ammo = nullptr;            // for Kind Ammo
  bool DesignDependent = false;
  bool TargetingComputer = false;  // sized by the other installed weapons
  ResolvedNumbers Numbers{};  // as stored; ammunition fills only Tons and Crits
  float DirectFireTons = 0.0f;  // share in the Clan targeting computer's size
};

// The row of an installed id; a foreign row (adds nothing anywhere) for an id neither table holds.
const InstalledRow& InstalledRowOf(int id);

// Every id's row, indexed by id (0 .. kCatalogIds - 1), for walks that look up every entry.
std::span<const InstalledRow, kCatalogIds> InstalledRows();

// The Clan targeting computer's catalogue row.
const EquipmentTableEntry& TargetingComputerRow();

}  // namespace torva
