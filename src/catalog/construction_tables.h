#pragma once
// The fixed numbers of the construction rules: engine weights, internal structure, and the constants
// for structure, gyro, cockpit, heat sinks, armour, Endo Steel, XL engines, TSM, MASC, land-air mechs
// and four-legged mechs. Static data only; the evaluation decides when each applies.

#include <array>
#include <cstdint>

namespace torva {

inline constexpr int kMinTonnage = 10;
inline constexpr int kMaxTonnage = 100;
inline constexpr int kTonnageStep = 5;
inline constexpr int kMaxEngineRating = 400;
inline constexpr int kMinEngineRating = 10;
inline constexpr int kLamTonnageLimit = 55;
inline constexpr int kCommandConsoleTonnage = 60;
inline constexpr int kFreeHeatSinks = 10;
inline constexpr int kArmorPointsPerTon = 16;
inline constexpr int kMaxHeadArmor = 9;
inline constexpr int kTsmSlots = 6;
inline constexpr float kArmorTolerance = 0.0559f;
inline constexpr float kArmorHalfTolerance = 0.5559f;

// Columns of the internal structure table.
enum StructureColumn { HeadColumn = 0, CenterTorsoColumn, SideTorsoColumn, ArmColumn, LegColumn };

using StructureRowValues = std::array<std::int16_t, 5>;

extern const std::array<float, 79> EngineWeightTable;  // ratings 10 .. 400 in steps of 5
extern const std::array<StructureRowValues, 19> InternalStructureTable;  // tonnage 10 .. 100

// A tonnage the tables have a row for: a multiple of 5 from 10 to 100.
bool TonnageInTables(int tonnage);
// An engine rating the engine table has a row for: a multiple of 5 from 10 to 400.
inline bool RatingInTables(int rating) {
  return rating >= kMinEngineRating && rating <= kMaxEngineRating && rating % 5 == 0;
}

// Engine tons for a rating, halved for an XL engine; 0 for a rating the table does not hold.
inline float EngineWeight(int rating, bool xl) {
  if (!RatingInTables(rating)) return 0.0f;
  const float tons = EngineWeightTable[static_cast<std::size_t>((rating - 10) / 5)];
  return xl ? tons / 2.0f : tons;
}
// The structure row for a tonnage (the nearest row for one outside the tables).
const StructureRowValues& StructureRow(int tonnage);
int StructureValue(int tonnage, StructureColumn column);
// Structure of an "arm": the Leg column for four-legged types (4 and 5), else the Arm column.
int ArmStructure(int tonnage, int mechType);
// T / 10 tons, or T / 20 with Endo Steel (not rounded).
inline float StructureWeight(int tonnage, bool endoSteel) {
  return static_cast<float>(tonnage) / (endoSteel ? 20.0f : 10.0f);
}
// Gyro (rating / 100 rounded up) plus 3 tons of cockpit.
inline int GyroAndCockpit(int rating) { return (rating + 99) / 100 + 3; }
// Heat sinks the engine carries without slots: rating / 25.
inline int EngineHeatSinks(int rating) { return rating / 25; }
// MASC tons (= its slots): T/20 (IS) or T/25 (Clan), rounded to nearest, halves up.
inline int MascTons(int tonnage, bool innerSphere) {
  // Nearest whole ton, a half rounding up: (2T + d) / 2d in integers (constant divisors divide fast).
  return innerSphere ? (2 * tonnage + 20) / 40 : (2 * tonnage + 25) / 50;
}
// Land-air conversion equipment: T / 10 rounded up to the next half ton.
inline float LamConversionTons(int tonnage) {
  // T / 10 in half tons, rounded up: ceil(T / 5) halves.
  const int halves = (tonnage + 4) / 5;
  return static_cast<float>(halves) / 2.0f;
}
// Running MP: 1.5 x walking, rounded up.
inline int RunningMP(int walkingMP) { return walkingMP + walkingMP / 2 + walkingMP % 2; }

// Slots that options take, per technology base.
inline int HeatSinkSlots(bool doubleHeatSinks, bool innerSphere) {
  if (!doubleHeatSinks) return 1;
  return innerSphere ? 3 : 2;
}
inline int EndoSteelSlots(bool innerSphere) { return innerSphere ? 14 : 7; }
inline int XLEngineSlotsPerSideTorso(bool innerSphere) { return innerSphere ? 3 : 2; }

}  // namespace torva
