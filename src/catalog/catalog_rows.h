#pragma once
// The two catalogue tables: every weapon and item of equipment, and every lot of ammunition, of both
// technology bases, in the order the equipment dialog offers them. Values are the game's printed
// texts; number_rules.h reads them as numbers and catalog.h resolves the design-dependent ones.

#include <array>
#include <cstdint>

#include "catalog/fixed_text.h"

namespace torva {

// Kind bits of EquipmentTableEntry::Flags.
enum EquipmentFlag : std::uint16_t {
  Energy = 0x0001,
  Ballistic = 0x0002,
  Missile = 0x0004,
  Artillery = 0x0008,
  Special = 0x0010,
  ClanTech = 0x0020,
  InnerSphereTech = 0x0040,
  JumpJet = 0x0080,
  HandHeld = 0x0200,
  Case = 0x0400,
  Equipment = 0x0800,
  Splittable = 0x1000,
  TorsoOnly = 0x2000,
  Mace = 0x4000,
  JumpBooster = 0x8000,
};

// Rows that the record sheet lists under its weapons.
inline constexpr std::uint16_t kSheetWeaponMask = 0x020F;

struct EquipmentTableEntry {
  std::int16_t Id;
  PaddedName<22> Name;
  FixedText<6> Heat;
  FixedText<6> Damage;
  FixedText<3> MinRange;
  FixedText<5> ShortRange;
  FixedText<6> MediumRange;
  FixedText<9> LongRange;
  FixedText<5> Tons;
  FixedText<3> Crits;
  FixedText<4> AmmoPerTon;
  std::uint16_t Flags;
  FixedText<9> Cost;
  std::int16_t AmmoType;
  FixedText<4> CombatValue;
  std::uint8_t RulesLevel;

  constexpr bool Has(std::uint16_t bits) const { return (Flags & bits) != 0; }
};

struct AmmoTableEntry {
  std::int16_t Id;
  PaddedName<22> Name;
  FixedText<5> Tons;
  FixedText<3> Crits;
  FixedText<4> Shots;
  std::uint16_t Flags;
  std::int32_t Cost;
  std::int16_t AmmoType;
  std::uint8_t RulesLevel;
};

inline constexpr int kEquipmentRows = 163;
inline constexpr int kInnerSphereEquipmentRows = 102;
inline constexpr int kAmmoRows = 142;
inline constexpr int kInnerSphereAmmoRows = 98;
inline constexpr int kCatalogIds = kEquipmentRows + kAmmoRows;  // ids 0 .. 304

extern const std::array<EquipmentTableEntry, kEquipmentRows> EquipmentTable;
extern const std::array<AmmoTableEntry, kAmmoRows> AmmoTable;

}  // namespace torva
