#pragma once
// One installed entry described for its design: which catalogue row it is, where it sits, and the
// row's texts with Damage, Tons and Crits resolved for the design. The equipment dialog's lines,
// `torva show` and the record sheet's inventory all describe an entry through this, so an entry
// reads the same everywhere. How a line is laid out is each reader's own business.

#include <string_view>

#include "catalog/catalog.h"

namespace torva {

struct MechEditSession;

enum class InstalledKind { Equipment, Ammo, Foreign };

struct InstalledItem {
  InstalledKind Kind = InstalledKind::Foreign;
  int Id = -1;
  int Location = -1;                  // the entry's location value
  std::string_view LocationName;      // empty when the value names no location
  const EquipmentTableEntry* Equipment = nullptr;  // Kind Equipment
  const AmmoTableEntry* Ammo = nullptr;            // Kind Ammo
  // Equipment: the row's Damage, Tons and Crits for the design. Ammunition: the lot's Tons and
  // Crits (Damage stays empty). Foreign: all empty.
  ResolvedValues Values;

  bool IsEquipment() const { return Kind == InstalledKind::Equipment; }
  bool IsAmmo() const { return Kind == InstalledKind::Ammo; }
  // The row's name without its padding blanks; empty for a foreign id.
  std::string_view Name() const;
};

// The entry at pos of the session's IE (a foreign item for an empty or unknown entry).
InstalledItem DescribeInstalled(const MechEditSession& session, int pos);

}  // namespace torva
