#pragma once
// Every catalogue Id with its row and its values already read through the number rules, built once,
// so that finding an installed entry's row is one look-up by id and the evaluation's walk over the
// installed equipment parses no text. Rows whose values depend on the
// design are marked; their numbers come from the catalogue's resolution for each design.

#include "catalog/catalog.h"
#include "model/equipment_list.h"

namespace torva {

struct MechEditSession;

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

// The numbers of an installed row for the design: as stored, or resolved again for the rows that
// follow the design (jump jets and boosters, hand-held weapons, the mace, the Clan targeting
// computer, which alone needs the tons of the other weapons).
ResolvedNumbers InstalledNumbers(const InstalledRow& row, const MechEditSession& session);

// The Clan targeting computer's catalogue row.
const EquipmentTableEntry& TargetingComputerRow();

}  // namespace torva
