/*
 * Holds the engine weight and internal structure tables and looks up structure points by tonnage.
 * StructureValue and ArmStructure both go through StructureRow, which turns the tonnage into a row
 * index and clamps it, so these lookups stay inside the table for an odd tonnage. None of them
 * calls TonnageInTables; a caller that must refuse such a tonnage has to ask it first.
 */
#include "catalog/construction_tables.h"

#include <algorithm>

namespace torva {

// EngineWeight indexes this by (rating - 10) / 5: rating 100 gives entry 18, 3.0 tons, or 1.5 with
// an XL engine.
const std::array<float, 79> EngineWeightTable = {
    0.5f,  0.5f,  0.5f,  0.5f,  1.0f,  1.0f,  1.0f,  1.0f,  1.5f,  1.5f,   // 10 .. 55
    1.5f,  2.0f,  2.0f,  2.0f,  2.5f,  2.5f,  3.0f,  3.0f,  3.0f,  3.5f,   // 60 .. 105
    3.5f,  4.0f,  4.0f,  4.0f,  4.5f,  4.5f,  5.0f,  5.0f,  5.5f,  5.5f,   // 110 .. 155
    6.0f,  6.0f,  6.0f,  7.0f,  7.0f,  7.5f,  7.5f,  8.0f,  8.5f,  8.5f,   // 160 .. 205
    9.0f,  9.5f,  10.0f, 10.0f, 10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f,  // 210 .. 255
    13.5f, 14.0f, 14.5f, 15.5f, 16.0f, 16.5f, 17.5f, 18.0f, 19.0f, 19.5f,  // 260 .. 305
    20.5f, 21.5f, 22.5f, 23.5f, 24.5f, 25.5f, 27.0f, 28.5f, 29.5f, 31.5f,  // 310 .. 355
    33.0f, 34.5f, 36.5f, 38.5f, 41.0f, 43.5f, 46.0f, 49.0f, 52.5f,         // 360 .. 400
};

// The column order must stay that of StructureColumn, whose values index a row directly.
const std::array<StructureRowValues, 19> InternalStructureTable = {{
    // Head, CenterTorso, SideTorso, Arm, Leg
    {3, 4, 3, 1, 2},     // 10
    {3, 5, 4, 2, 3},     // 15
    {3, 6, 5, 3, 4},     // 20
    {3, 8, 6, 4, 6},     // 25
    {3, 10, 7, 5, 7},    // 30
    {3, 11, 8, 6, 8},    // 35
    {3, 12, 10, 6, 10},  // 40
    {3, 14, 11, 7, 11},  // 45
    {3, 16, 12, 8, 12},  // 50
    {3, 18, 13, 9, 13},  // 55
    {3, 20, 14, 10, 14}, // 60
    {3, 21, 15, 10, 15}, // 65
    {3, 22, 15, 11, 15}, // 70
    {3, 23, 16, 12, 16}, // 75
    {3, 25, 17, 13, 17}, // 80
    {3, 27, 18, 14, 18}, // 85
    {3, 29, 19, 15, 19}, // 90
    {3, 30, 20, 16, 20}, // 95
    {3, 31, 21, 17, 21}, // 100
}};

// 52 lies in range but fails the step test.
bool TonnageInTables(int tonnage) {
  return tonnage >= kMinTonnage && tonnage <= kMaxTonnage && tonnage % kTonnageStep == 0;
}

// The division drops the remainder, so 59 tons reads the 55 row; 120 tons gives 22, clamped to the
// last row, 18.
const StructureRowValues& StructureRow(int tonnage) {
  const int row = std::clamp((tonnage - kMinTonnage) / kTonnageStep, 0, 18);
  return InternalStructureTable[static_cast<std::size_t>(row)];
}

int StructureValue(int tonnage, StructureColumn column) {
  return StructureRow(tonnage)[static_cast<std::size_t>(column)];
}

// At 50 tons an arm has 8 points, but type 4 or above gets the leg's 12.
int ArmStructure(int tonnage, int mechType) {
  return StructureValue(tonnage, mechType >= 4 ? LegColumn : ArmColumn);
}

}  // namespace torva
