// The edit window's layout, in dialog units of its 10-point face. Widths follow the texts: a
// character of the face takes a little over four units at the smallest size, and a check box or
// button adds its box or margins. Value fields are as wide as the longest figure they show. Drop-down
// lists keep about 22 units clear below them, their closed height at the smallest size.

#include "editor/edit_session_window.h"

#include <string_view>

namespace torva {
namespace {

using K = ControlKind;
using F = ControlFlags;

// Units the text takes at the size where a character is widest in units (4.2 for boxes and
// buttons, whose frames leave a little room; 4.4 for bare labels).
constexpr int TextWidth(std::string_view text, int tenthsPerChar = 42) {
  int shown = 0;
  for (char c : text) shown += c == '&' ? 0 : 1;
  return (tenthsPerChar * shown + 9) / 10;
}

ControlSpec LabelAt(const char* text, int x, int y) {
  return {kNoControl, K::Label, text, {x, y, TextWidth(text, 44) + 1, 8}};
}

ControlSpec ValueAt(int id, int x, int y, int width, F flags = F::None) {
  return {id, K::Value, "", {x, y, width, 8}, flags};
}

ControlSpec SpinAt(int id, int x, int y, int height = 10) { return {id, K::Spin, "", {x, y, 9, height}}; }

// A character is four units at every size; the square and its gap to the text take up to 11
// units (at the smallest size, where a pixel is a unit), and a little room is left for rounding.
ControlSpec CheckAt(int id, const char* text, int x, int y) {
  return {id, K::CheckBox, text, {x, y, TextWidth(text, 40) + 14, 10}};
}

ControlSpec ButtonAt(int id, const char* text, int x, int y, int height = 14) {
  return {id, K::Button, text, {x, y, TextWidth(text) + 14, height}};
}

}  // namespace
const DialogTemplate& EditBoxTemplate() {
  static const DialogTemplate layout{
      .Name = "EditBox",
      .Caption = "Mech Edit Session",
      .Width = 245,
      .Height = 242,
      .Face = FontFace::FixedPitch,
      .FontPoints = 10,
      .Flags = WindowFlags::MinimizeBox,
      .CancelId = 0,
      .Menus = {},
      .Controls = {
          // Tonnage, type, structure.
          LabelAt("Tonnage", 2, 7),
          ValueAt(kTonnageField, 45, 7, 16, F::AlignRight),
          SpinAt(kTonnageSpin, 66, 4, 14),
          {kMechTypeList, K::DropDown, "", {138, 3, 104, 80}},
          LabelAt("Internal Structure", 2, 23),
          LabelAt("Tons", 110, 14),
          ValueAt(202, 110, 23, 24),
          LabelAt("Mech Name", 117, 140),
          CheckAt(kEndoSteelBox, "Endo Steel", 140, 27),
          // Movement and engine.
          LabelAt("Walking", 2, 41),
          ValueAt(kWalkingField, 38, 41, 24),
          SpinAt(kWalkingSpin, 66, 39, 14),
          LabelAt("Running", 2, 54),
          ValueAt(kRunningField, 38, 54, 24),
          LabelAt("Engine", 84, 41),
          ValueAt(206, 113, 41, 24),
          CheckAt(kXLEngineBox, "XL Engine", 140, 39),
          LabelAt("Jumping", 2, 67),
          ValueAt(kJumpingField, 38, 67, 8),
          LabelAt("Gyro and Cockpit", 46, 61),
          ValueAt(207, 118, 61, 10),
          CheckAt(kTSMBox, "Triple Strength Myomer", 140, 58),
          ValueAt(kMASCTonsField, 117, 74, 12),
          CheckAt(kMASCBox, "MASC equipped", 140, 72),
          {kMASCLocationList, K::DropDown, "", {214, 70, 28, 60}, F::Hidden},
          // Heat sinks.
          LabelAt("Heat Sinks", 2, 87),
          ValueAt(kHeatSinksField, 48, 87, 12),
          SpinAt(kHeatSinkSpin, 66, 84, 13),
          ValueAt(210, 117, 87, 12),
          ValueAt(211, 131, 87, 12),
          LabelAt("Heat Dissipation", 146, 87),
          CheckAt(kDoubleHeatSinksBox, "Use double heat sinks", 10, 98),
          ButtonAt(kEquipmentButton, "&Equipment...", 150, 98),
          ButtonAt(kAdvancedRatiosButton, "&Advanced Ratios...", 150, 114),
          ButtonAt(kMaxArmorButton, "&Max Armor", 78, 111, 13),
          // Armour, one value per left/right pair.
          LabelAt("Head", 2, 115),
          ValueAt(212, 49, 115, 15, F::AlignRight),
          SpinAt(kHeadArmorSpin, 66, 113),
          LabelAt("Center Torso", 2, 126),
          ValueAt(213, 55, 126, 9, F::AlignRight),
          SpinAt(kCenterTorsoArmorSpin, 66, 125),
          LabelAt("Rear", 78, 126),
          ValueAt(214, 95, 126, 9, F::AlignRight),
          SpinAt(kCenterTorsoRearArmorSpin, 106, 125),
          LabelAt("RL Torso", 2, 137),
          ValueAt(215, 49, 137, 15, F::AlignRight),
          SpinAt(kSideTorsoArmorSpin, 66, 136),
          LabelAt("Rear", 78, 137),
          ValueAt(216, 95, 137, 9, F::AlignRight),
          SpinAt(kSideTorsoRearArmorSpin, 106, 136),
          LabelAt("RL Arm", 2, 149),
          ValueAt(217, 49, 149, 15, F::AlignRight),
          SpinAt(kArmArmorSpin, 66, 148),
          LabelAt("RL Leg", 2, 161),
          ValueAt(218, 49, 161, 15, F::AlignRight),
          SpinAt(kLegArmorSpin, 66, 160),
          ValueAt(kTotalArmorField, 138, 130, 12),
          LabelAt("Armor Points", 154, 130),
          {kNameBox, K::Edit, "", {159, 138, 83, 12}, F::None, 63},
          ValueAt(220, 108, 159, 24),
          {kArmorTypeList, K::DropDown, "", {166, 151, 76, 60}},
          ButtonAt(kArmActuatorsButton, "Arm Actuators...", 8, 175),
          // Slots and weights.
          ValueAt(kCritsUsedField, 2, 193, 12),
          ValueAt(kCritsLeftField, 2, 203, 12),
          ValueAt(kActualTonnageField, 109, 216, 28),
          ValueAt(kTonnageLeftField, 109, 228, 28),
          ValueAt(224, 179, 180, 60, F::AlignCenter),
          ValueAt(225, 179, 188, 60, F::AlignCenter),
          ValueAt(226, 179, 196, 60, F::AlignCenter),
          ValueAt(227, 179, 204, 60, F::AlignCenter),
          ValueAt(228, 181, 212, 58, F::AlignCenter),
          {kRulesLevelList, K::DropDown, "", {194, 220, 48, 50}},
          LabelAt("Critical Locations Used", 16, 193),
          LabelAt("Critical Locations Remaining", 16, 203),
          LabelAt("Actual Tonnage", 44, 216),
          LabelAt("Critical Locations", 162, 172),
          LabelAt("Head", 140, 180),
          LabelAt("Center", 140, 188),
          LabelAt("L/R Torso", 140, 196),
          LabelAt("L/R Arm", 140, 204),
          LabelAt("L/R Leg", 140, 212),
          LabelAt("Tonnage Left", 52, 228),
          LabelAt("Armor", 142, 153),
          LabelAt("Technology:", 143, 222),
      }};
  return layout;
}

}  // namespace torva
