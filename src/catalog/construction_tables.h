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
bool RatingInTables(int rating);

// Engine tons for a rating, halved for an XL engine; 0 for a rating the table does not hold.
float EngineWeight(int rating, bool xl);
// The structure row for a tonnage (the nearest row for one outside the tables).
const StructureRowValues& StructureRow(int tonnage);
int StructureValue(int tonnage, StructureColumn column);
// Structure of an "arm": the Leg column for four-legged types (4 and 5), else the Arm column.
int ArmStructure(int tonnage, int mechType);
// T / 10 tons, or T / 20 with Endo Steel (not rounded).
float StructureWeight(int tonnage, bool endoSteel);
// Gyro (rating / 100 rounded up) plus 3 tons of cockpit.
int GyroAndCockpit(int rating);
// Heat sinks the engine carries without slots: rating / 25.
int EngineHeatSinks(int rating);
// MASC tons (= its slots): T/20 (IS) or T/25 (Clan), rounded to nearest, halves up.
int MascTons(int tonnage, bool innerSphere);
// Land-air conversion equipment: T / 10 rounded up to the next half ton.
float LamConversionTons(int tonnage);
// Running MP: 1.5 x walking, rounded up.
int RunningMP(int walkingMP);

// Slots that options take, per technology base.
int HeatSinkSlots(bool doubleHeatSinks, bool innerSphere);
int EndoSteelSlots(bool innerSphere);
int XLEngineSlotsPerSideTorso(bool innerSphere);

}  // namespace torva
