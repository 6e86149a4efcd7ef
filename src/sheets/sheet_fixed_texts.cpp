#include "sheets/sheet_fixed_texts.h"

#include <array>
#include <string_view>

#include "sheets/sheet_canvas.h"

namespace torva {

namespace {

struct PlacedText {
  int Column;
  int Row;
  std::string_view Text;
};

template <std::size_t N>
void DrawAll(const SheetCanvas& canvas, const std::array<PlacedText, N>& texts) {
  for (const PlacedText& t : texts) canvas.Text(t.Column, t.Row, t.Text);
}

// Indexed by mech type.
constexpr std::array<PlacedText, 6> kTitles = {{
    {32, 1, "Inner Sphere Mech Damage Sheet"},
    {34, 1, "Clan Mech Damage Sheet"},
    {32, 1, "Inner Sphere LAM Damage Sheet"},
    {34, 1, "Clan LAM Damage Sheet"},
    {26, 1, "Inner Sphere four-legged Mech Damage Sheet"},
    {30, 1, "Clan four-legged Damage Sheet"},
}};

// The numbers above the armour labels are the hit-location rolls of each location.
constexpr std::array<PlacedText, 26> kDiagramTexts = {{
    {15, 2, "Armor Diagram"},   {50, 3, "Internal Structure"},
    {5, 3, "  10 11"},          {5, 4, "Left Arm"},
    {17, 3, "   12"},           {17, 4, "  Head"},
    {29, 3, "   3 4"},          {29, 4, "Right Arm"},
    {5, 9, "    8"},            {5, 10, "Lt. Torso"},
    {17, 9, "   2 7"},          {17, 10, "Ct. Torso"},
    {29, 9, "    6"},           {29, 10, "Rt. Torso"},
    {5, 18, "    9"},           {5, 19, "Left Leg"},
    {29, 18, "    5"},          {29, 19, "Right Leg"},
    {43, 4, "Left Arm"},        {55, 4, "Head"},
    {67, 4, "Right Arm"},       {43, 8, "Lt. Torso"},
    {55, 8, "Ct. Torso"},       {67, 8, "Rt. Torso"},
    {43, 14, "Left Leg"},       {67, 14, "Right Leg"},
}};

constexpr std::array<PlacedText, 3> kBackArmorTexts = {{
    {55, 19, "Back Armor"},
    {43, 20, "Lt. Torso"},
    {55, 20, "Ct. Torso"},
}};

constexpr std::array<PlacedText, 6> kDataBlockLabels = {{
    {86, 3, "Name:"},
    {86, 5, "Tonnage:"},
    {86, 7, "Movement:"},
    {88, 8, "Walking MP's:"},
    {88, 9, "Running MP's:"},
    {88, 10, "Jumping MP's:"},
}};

constexpr std::array<PlacedText, 3> kFuelBlock = {{
    {86, 11, "Fuel Points:"},
    {88, 12, "ooooooooooooooo"},
    {88, 13, "ooooooooooooooo"},
}};

constexpr std::array<PlacedText, 4> kCredits = {{
    {86, 16, "Ironfield record sheet"},
    {85, 18, "Drawn by the Torva mech designer."},
    {85, 19, "Copy it freely for play at the"},
    {85, 20, "table; mark hits as they land."},
}};

constexpr int kCaptionRow = 17;
constexpr int kCaptionCentre = 97;

// A table of slot labels: six rows, and for 12-slot tables a second six after one blank row, each
// half with its LOW or HIGH marker in the column just left of the labels. (Two columns left, the
// marker would stand right after the longest entries of the table beside it, "Triple Strength
// Myomer" ending on the column before: "MyomerH" reads as one word.)
using SixLabels = std::array<std::string_view, 6>;
struct CriticalTable {
  int LabelColumn;
  int FirstRow;
  const SixLabels* First;
  const SixLabels* Second;  // nullptr: a 6-slot table, without markers
};

constexpr SixLabels kNumbered = {"1.", "2.", "3.", "4.", "5.", "6."};
constexpr SixLabels kArmFirst = {"1. Shoulder", "2.", "3.", "4.", "5.", "6."};
constexpr SixLabels kLegLabels = {"1. Hip", "2. Upper Leg Actuator", "3. Lower Leg Actuator",
                                  "4. Foot Actuator", "5.", "6."};
constexpr SixLabels kHeadLabels = {"1. Life Support", "2. Sensors", "3. Cockpit", "4.", "5. Sensors",
                                   "6. Life Support"};
constexpr SixLabels kCenterFirst = {"1. Engine", "2. Engine", "3. Engine", "4. Gyro", "5. Gyro", "6. Gyro"};
constexpr SixLabels kCenterSecond = {"1. Gyro", "2. Engine", "3. Engine", "4. Engine", "5.", "6."};

constexpr std::array<PlacedText, 8> kLocationHeaders = {{
    {5, 26, "Left Arm"},
    {32, 26, "Head"},
    {59, 26, "Right Arm"},
    {5, 42, "Left Torso"},
    {32, 42, "Center Torso"},
    {59, 42, "Right Torso"},
    {5, 58, "Left Leg"},
    {59, 58, "Right Leg"},
}};

constexpr std::array<PlacedText, 3> kHitCounters = {{
    {32, 60, "Engine Hits: ooo"},
    {32, 61, "Gyro Hits:   oo"},
    {32, 62, "Sensor Hits: oo"},
}};

void DrawTable(const SheetCanvas& canvas, const CriticalTable& table) {
  for (int i = 0; i < 6; ++i) canvas.Text(table.LabelColumn, table.FirstRow + i, (*table.First)[i]);
  if (table.Second == nullptr) return;
  const int secondRow = table.FirstRow + 7;
  for (int i = 0; i < 6; ++i) canvas.Text(table.LabelColumn, secondRow + i, (*table.Second)[i]);
  const int markerColumn = table.LabelColumn - 1;
  constexpr std::string_view kLow = "LOW";
  constexpr std::string_view kHigh = "HIGH";
  for (std::size_t i = 0; i < kLow.size(); ++i)
    canvas.Text(markerColumn, table.FirstRow + 1 + static_cast<int>(i), kLow.substr(i, 1));
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    canvas.Text(markerColumn, secondRow + 1 + static_cast<int>(i), kHigh.substr(i, 1));
}

// Heat levels 30 down to 0; the levels without an effect print only their two digits.
constexpr std::array<std::string_view, 31> kHeatScale = {
    "00", "01", "02", "03", "04",
    "05 -1 Movement points",
    "06", "07",
    "08 +1 Modifier to fire",
    "09",
    "10 -2 Movement points",
    "11", "12",
    "13 +2 Modifier to fire",
    "14 Shutdown, avoid on 4+",
    "15 -3 Movement points",
    "16",
    "17 +3 Modifier to fire",
    "18 Shutdown, avoid on 6+",
    "19 Ammo explosion, avoid on 4+",
    "20 -4 Movement points",
    "21",
    "22 Shutdown, avoid on 8+",
    "23 Ammo explosion, avoid on 6+",
    "24 +4 Modifier to fire",
    "25 -5 Movement points",
    "26 Shutdown, avoid on 10+",
    "27",
    "28 Ammo explosion, avoid on 8+",
    "29",
    "30 Shutdown",
};

constexpr std::array<PlacedText, 6> kHeatLabels = {{
    {86, 29, "Hits Taken:"},
    {86, 30, "1st 2nd 3rd 4th  5th  6th"},
    {86, 31, "(3) (5) (7) (10) (11) (DEAD)"},
    {86, 24, "Heat points:"},
    {86, 27, "DHS Equipped:"},
    {75, 68, "Total Heat:"},
}};

}  // namespace

void DrawTitle(const SheetCanvas& canvas, int mechType) {
  if (mechType < 0 || mechType >= static_cast<int>(kTitles.size())) return;
  const PlacedText& title = kTitles[static_cast<std::size_t>(mechType)];
  canvas.Text(title.Column, title.Row, title.Text);
}

void DrawDiagrams(const SheetCanvas& canvas, const BackArmorLayout& back) {
  DrawAll(canvas, kDiagramTexts);
  canvas.Line(41, 3, 41, 26);
  // Its bottom border, under the circles' last row 25, is the critical tables' top one.
  canvas.Box(43, 19, back.RightTorsoColumn + 10, 25);
  DrawAll(canvas, kBackArmorTexts);
  canvas.Text(back.RightTorsoColumn, 20, "Rt. Torso");
}

BackArmorLayout BackArmorFor(int centerTorsoRear) {
  // Beyond five rows of ten, the centre's circles go on down the columns right of its block, and
  // the right torso's block moves two columns out so that a blank column still parts the two.
  return centerTorsoRear > 50 ? BackArmorLayout{69} : BackArmorLayout{67};
}

void DrawDataBlockLabels(const SheetCanvas& canvas, bool landAir) {
  DrawAll(canvas, kDataBlockLabels);
  if (landAir) DrawAll(canvas, kFuelBlock);
  constexpr std::string_view caption = kSheetCaption;
  canvas.Text(kCaptionCentre - static_cast<int>(caption.size() / 2), kCaptionRow, caption);
  DrawAll(canvas, kCredits);
}

void DrawCriticalTables(const SheetCanvas& canvas, bool fourLegged) {
  // One column wider than the tables need on their left: the right-hand tables write their entries
  // from column 62, and the longest, "Triple Strength Myomer", ends on column 83.
  canvas.Box(3, 26, 84, 66);
  DrawAll(canvas, kLocationHeaders);
  const CriticalTable arm = fourLegged ? CriticalTable{5, 28, &kLegLabels, nullptr}
                                       : CriticalTable{5, 28, &kArmFirst, &kNumbered};
  DrawTable(canvas, arm);
  DrawTable(canvas, {59, arm.FirstRow, arm.First, arm.Second});
  DrawTable(canvas, {32, 28, &kHeadLabels, nullptr});
  DrawTable(canvas, {5, 44, &kNumbered, &kNumbered});
  DrawTable(canvas, {59, 44, &kNumbered, &kNumbered});
  DrawTable(canvas, {32, 44, &kCenterFirst, &kCenterSecond});
  canvas.Box(32, 60, 48, 63);
  DrawAll(canvas, kHitCounters);
  DrawTable(canvas, {5, 60, &kLegLabels, nullptr});
  DrawTable(canvas, {59, 60, &kLegLabels, nullptr});
}

void DrawHeatScale(const SheetCanvas& canvas) {
  canvas.Box(86, 33, 116, 66);
  canvas.Text(86, 33, "Heat Scale");
  for (int level = 30; level >= 0; --level) canvas.Text(86, 65 - level, kHeatScale[static_cast<std::size_t>(level)]);
  DrawAll(canvas, kHeatLabels);
}

}  // namespace torva
