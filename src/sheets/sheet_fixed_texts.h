#pragma once
// The parts of a record sheet that do not depend on the design's figures: the title by mech type,
// the armour and internal-structure diagrams, the data block's labels and caption, the critical-hit
// tables with their slot labels and LOW/HIGH markers, and the heat scale. Boxes come before the
// texts inside them.

namespace torva {

struct SheetCanvas;

// "Inner Sphere Mech Damage Sheet" and the others, on row 1; nothing for a type that is none.
void DrawTitle(const SheetCanvas& canvas, int mechType);
// Where the back-armour box puts the right torso's rear circles, by the centre torso's rear points.
struct BackArmorLayout {
  int RightTorsoColumn = 67;
};
BackArmorLayout BackArmorFor(int centerTorsoRear);
void DrawDiagrams(const SheetCanvas& canvas, const BackArmorLayout& back);
// Name, tonnage and movement labels, the fuel circles of a land-air mech, the program caption and
// the credit lines.
void DrawDataBlockLabels(const SheetCanvas& canvas, bool landAir);
// Four-legged designs show their front legs in the arm tables, in the leg form.
void DrawCriticalTables(const SheetCanvas& canvas, bool fourLegged);
void DrawHeatScale(const SheetCanvas& canvas);

// The caption of the data block, centred at column 97.
inline constexpr const char* kSheetCaption = "Torva 3.0b";

}  // namespace torva
