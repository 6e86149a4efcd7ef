#pragma once
// Lookups over the catalogue by Id, the rows offered to a design, and the values that depend on the
// design that carries a row (jump jets and boosters, hand-held weapons, the mace, the Clan targeting
// computer). The tables themselves never change; resolved values are produced per call.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalog/catalog_rows.h"

namespace torva {

// Position of the row with that Id in its table, or -1.
int FindEquipment(int id);
int FindAmmo(int id);

enum class IdKind { Equipment, Ammo, Foreign };
IdKind ClassifyId(int id);

// What the catalogue needs to know of a design to resolve and offer rows.
struct DesignFacts {
  int MechTonnage = 20;
  int RulesLevel = 1;
  bool InnerSphere = true;
  // Sum of the Tons of the installed equipment rows with Energy or Ballistic (sizes the Clan
  // targeting computer); DirectFireTons adds one installed id's share.
  float TargetingWeaponTons = 0.0f;
};

// The share of one installed id in DesignFacts::TargetingWeaponTons (0 for ammunition and foreign ids).
float DirectFireTons(int id);

// A row's Damage, Tons and Crits for one design, as decimal texts.
struct ResolvedValues {
  FixedText<6> Damage;
  FixedText<5> Tons;
  FixedText<3> Crits;
};
ResolvedValues ResolveForDesign(const EquipmentTableEntry& row, const DesignFacts& design);
// The two Special rows: the Inner Sphere's command console and the Clan targeting computer.
inline bool IsCommandConsole(const EquipmentTableEntry& row) { return row.Has(Special) && row.Has(InnerSphereTech); }
inline bool IsTargetingComputer(const EquipmentTableEntry& row) { return row.Has(Special) && row.Has(ClanTech); }

// Whether any of the row's Damage, Tons or Crits depends on the design (the rows resolved above).
bool DependsOnDesign(const EquipmentTableEntry& row);

// The same values already read through the number rules, for the evaluation's hot loop.
struct ResolvedNumbers {
  std::int32_t HeatLow, HeatHigh;
  std::int32_t DamageLow, DamageHigh;
  float Tons;
  std::int32_t Crits;
};
ResolvedNumbers ResolveNumbersForDesign(const EquipmentTableEntry& row, const DesignFacts& design);
// The same from the row's stored numbers already read (ResolveNumbersForDesign of any design):
// only the values that follow the design are put in.
ResolvedNumbers ResolveNumbersForDesign(const EquipmentTableEntry& row, ResolvedNumbers stored,
                                        const DesignFacts& design);

// The Clan targeting computer's size (tons equal slots) for the tons of the direct-fire weapons:
// one per five tons or part thereof.
int TargetingComputerSlots(float weaponTons);

// The two rows of jump boosters.
inline constexpr int kJumpBoosterClass1 = 303;
inline constexpr int kJumpBoosterClass2 = 304;

// Jumping MP given by jump boosters (Id 303 class 1, Id 304 class 2) at a tonnage.
int JumpBoosterMP(int id, int tonnage);

// Positions (in EquipmentTable) of the rows a design may use, in table order.
std::vector<int> RowsForDesign(const DesignFacts& design);
bool RowOfferedToDesign(const EquipmentTableEntry& row, const DesignFacts& design);
// Positions (in AmmoTable) of the lots that feed a weapon row at the design's rules level.
std::vector<int> AmmoChoices(const EquipmentTableEntry& weapon, const DesignFacts& design);

}  // namespace torva
