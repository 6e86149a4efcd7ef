#pragma once
// Every catalogue Id with its values already read through the number rules, built once, so that the
// evaluation's walk over the installed equipment parses no text. Rows whose values depend on the
// design are marked; their numbers come from the catalogue's resolution for each design.

#include <array>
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

// The equipment pass's view of an id at one tonnage: the numbers one installed entry adds, packed
// small, so that a walk over 53 entries stays in the fastest cache, reads no catalogue row and adds
// each entry with two vector additions. Rows whose numbers follow the design's tonnage (jump jets
// and boosters, mace, hand-held weapons) hold their numbers at the table's tonnage; the Clan
// targeting computer, sized by the other weapons, is counted after the walk.
//
// Tons are counted in quarter tons: every ton figure the catalogue gives, for any design, is a
// whole number of quarters (the evaluation's agreement test holds that for every row at every
// tonnage), so integer sums of them equal the float sums the weight rule asks for, bit for bit,
// in any order of adding.

// Eight 16-bit figures in one vector register, lowest lane first, so that one addition adds all
// eight. The figures of a row are at most kMaxLaneFigure, so the sum over a whole list stays inside
// its lane.
typedef std::uint16_t PassLanes __attribute__((vector_size(16)));
inline constexpr int kMaxLaneFigure = 0xFFFF / kEquipmentListSize;
enum SumLane { LaneHeatLow, LaneHeatHigh, LaneDamageLow, LaneDamageHigh, LaneCrits, LaneQuarterTons,
               LaneDirectFireQuarterTons, LaneJumpJets };

// A row's slot count stands in every lane of Slots; the location's mask keeps the lane of the row
// of the slot table it counts in. Slot counts stay below 2^12, so the top bits of lane 0 are free to
// mark what the plain addition cannot do: a row that a split location divides (meets the mark of a
// split location), and a row to be looked at on its own (the targeting computer and the jump
// boosters; every location carries that mark).
inline constexpr std::uint16_t kSlotFigureMask = 0x0FFF;
inline constexpr std::uint16_t kSplitsMark = 0x1000;
inline constexpr std::uint16_t kUnusualMark = 0x2000;
inline constexpr std::uint16_t kMarks = kSplitsMark | kUnusualMark;
static_assert(kMaxLaneFigure <= kSlotFigureMask);

// Trivial types without initializers of their own, so that the tables for all tonnages are zero
// storage that only the tonnages used ever touch.
struct PassRow {
  PassLanes Sums;
  PassLanes Slots;
};

// What an unusual row does besides its sums.
inline constexpr std::int8_t kNotUnusual = -1;
inline constexpr std::int8_t kTargetingComputerRow = -2;  // others: the jumping MP a booster sets

struct PassTable {
  std::array<PassRow, kCatalogIds> Rows;         // indexed by id
  std::array<std::int8_t, kCatalogIds> Unusual;  // kNotUnusual, kTargetingComputerRow or jumping MP
};

// The table at one tonnage, made the first time a design of that tonnage is evaluated and kept
// (safe from any thread).
const PassTable& PassTableAt(std::uint8_t tonnage);

// The targeting computer's heat and damage lanes; its slots and tons are its size.
PassLanes TargetingComputerSums();

// Quarter tons back to tons: exact, as every sum of quarters the pass makes is far below 2^22.
inline float TonsOfQuarters(int quarters) { return static_cast<float>(quarters) * 0.25f; }

}  // namespace torva
