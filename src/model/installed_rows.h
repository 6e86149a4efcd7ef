#pragma once
// Every catalogue Id with its values already read through the number rules, built once, so that the
// evaluation's walk over the installed equipment parses no text. Rows whose values depend on the
// design are marked; their numbers come from the catalogue's resolution for each design.

#include <cstdint>
#include <span>

#include "catalog/catalog.h"
#include "model/equipment_list.h"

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

// The equipment pass's view of an id: the numbers one installed entry adds, packed small, so that a
// walk over 53 entries stays in the fastest cache and reads no catalogue row. Rows whose numbers
// follow the design's tonnage (jump jets and boosters, mace, hand-held weapons) have a column per
// tonnage; the Clan targeting computer is sized by the other weapons after the walk.
//
// Tons are counted in quarter tons: every ton figure the catalogue gives, for any design, is a
// whole number of quarters (the evaluation's agreement test holds that for every row at every
// tonnage), so integer sums of them equal the float sums the weight rule asks for, bit for bit,
// in any order of adding.
enum class PassKind : std::uint8_t {
  Plain,              // equipment, ammunition or a foreign id: the numbers as they stand
  TonnageDependent,   // the numbers of the row's column at the design's tonnage
  TargetingComputer,  // sized after the walk
};

// Four 16-bit figures in one word, lowest lane first, so that one addition adds all four. The
// figures of a row are at most kMaxLaneFigure, so the sum over a whole list stays inside its lane.
using PassLanes = std::uint64_t;
inline constexpr int kMaxLaneFigure = 0xFFFF / kEquipmentListSize;
enum HeatAndDamageLane { LaneHeatLow, LaneHeatHigh, LaneDamageLow, LaneDamageHigh };
enum SlotsAndTonsLane { LaneCrits, LaneQuarterTons, LaneDirectFireQuarterTons };

inline int LaneOf(PassLanes lanes, int lane) { return static_cast<int>((lanes >> (16 * lane)) & 0xFFFF); }

struct PassRow {
  PassLanes HeatAndDamage = 0;
  PassLanes SlotsAndTons = 0;  // the direct-fire tons are the row's share in the computer's size
  std::int8_t JumpSet = -1;    // jumping MP that a jump booster sets; -1 for other rows
  std::uint8_t JumpAdd = 0;    // 1 for a jump jet
  PassKind Kind = PassKind::Plain;
  std::uint8_t Column = 0;  // TonnageDependent: its column among PassRowsAtTonnage
  bool Splits = false;      // equipment, which a split location divides; ammunition never splits

  int Crits() const { return LaneOf(SlotsAndTons, LaneCrits); }
};

inline constexpr int kTonnageColumns = 16;
inline constexpr int kForeignPassRow = kCatalogIds;  // all zero: adds nothing anywhere

// Indexed by id, with one more row (kForeignPassRow) for ids that neither table holds.
std::span<const PassRow, kCatalogIds + 1> PassRows();
// The TonnageDependent rows' numbers at one tonnage, indexed by PassRow::Column.
std::span<const PassRow, kTonnageColumns> PassRowsAtTonnage(std::uint8_t tonnage);

// Quarter tons back to tons: exact, as every sum of quarters the pass makes is far below 2^22.
inline float TonsOfQuarters(int quarters) { return static_cast<float>(quarters) * 0.25f; }

}  // namespace torva
