// The edit window's layout, in dialog units of its 10-point face. Value fields are as wide as the
// longest figure they show, so that the labels beside them keep clear.

#include "editor/edit_session_window.h"

namespace torva {
namespace {

using K = ControlKind;
using F = ControlFlags;

ControlSpec LabelAt(const char* text, int x, int y) {
  return {kNoControl, K::Label, text, {x, y, 4 * static_cast<int>(std::char_traits<char>::length(text)), 8}};
}

ControlSpec ValueAt(int id, int x, int y, int width, F flags = F::None) {
  return {id, K::Value, "", {x, y, width, 8}, flags};
}

ControlSpec SpinAt(int id, int x, int y, int height = 11) { return {id, K::Spin, "", {x, y, 9, height}}; }

ControlSpec CheckAt(int id, const char* text, int x, int y, int width) {
  return {id, K::CheckBox, text, {x, y, width, 10}};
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
          {kMechTypeList, K::DropDown, "", {138, 5, 104, 80}},
          LabelAt("Internal Structure", 2, 23),
          LabelAt("Tons", 110, 14),
          ValueAt(202, 110, 23, 24),
          LabelAt("Mech Name", 120, 144),
          CheckAt(kEndoSteelBox, "Endo Steel", 140, 21, 60),
          // Movement and engine.
          LabelAt("Walking", 2, 41),
          ValueAt(kWalkingField, 38, 41, 24),
          SpinAt(kWalkingSpin, 66, 39, 14),
          LabelAt("Running", 2, 54),
          ValueAt(kRunningField, 38, 54, 24),
          LabelAt("Engine", 85, 41),
          ValueAt(206, 113, 41, 24),
          CheckAt(kXLEngineBox, "XL Engine", 140, 39, 56),
          LabelAt("Jumping", 2, 67),
          ValueAt(kJumpingField, 45, 67, 8),
          LabelAt("Gyro and Cockpit", 54, 62),
          ValueAt(207, 118, 61, 12),
          CheckAt(kTSMBox, "Triple Strength Myomer", 140, 58, 102),
          ValueAt(kMASCTonsField, 117, 74, 12),
          CheckAt(kMASCBox, "MASC equipped", 140, 72, 68),
          {kMASCLocationList, K::DropDown, "", {213, 72, 29, 60}, F::Hidden},
          // Heat sinks.
          LabelAt("Heat Sinks", 2, 87),
          ValueAt(kHeatSinksField, 45, 87, 12),
          SpinAt(kHeatSinkSpin, 66, 84, 14),
          ValueAt(210, 117, 87, 12),
          ValueAt(211, 144, 87, 12),
          LabelAt("Heat Dissipation", 160, 87),
          CheckAt(kDoubleHeatSinksBox, "Use double heat sinks", 10, 98, 100),
          {kEquipmentButton, K::Button, "&Equipment...", {150, 98, 72, 14}},
          {kAdvancedRatiosButton, K::Button, "&Advanced Ratios...", {150, 116, 88, 14}},
          {kMaxArmorButton, K::Button, "&Max Armor", {78, 111, 48, 13}},
          // Armour, one value per left/right pair.
          LabelAt("Head", 2, 115),
          ValueAt(212, 49, 115, 12),
          SpinAt(kHeadArmorSpin, 66, 113),
          LabelAt("Center Torso", 2, 126),
          ValueAt(213, 51, 126, 12),
          SpinAt(kCenterTorsoArmorSpin, 66, 125),
          LabelAt("Rear", 78, 126),
          ValueAt(214, 94, 126, 12),
          SpinAt(kCenterTorsoRearArmorSpin, 106, 125),
          LabelAt("RL Torso", 2, 137),
          ValueAt(215, 49, 137, 12),
          SpinAt(kSideTorsoArmorSpin, 66, 136),
          LabelAt("Rear", 78, 137),
          ValueAt(216, 94, 137, 12),
          SpinAt(kSideTorsoRearArmorSpin, 106, 136),
          LabelAt("RL Arm", 2, 149),
          ValueAt(217, 49, 149, 12),
          SpinAt(kArmArmorSpin, 66, 148),
          LabelAt("RL Leg", 2, 161),
          ValueAt(218, 49, 161, 12),
          SpinAt(kLegArmorSpin, 66, 160),
          ValueAt(kTotalArmorField, 138, 131, 12),
          LabelAt("Armor Points", 154, 131),
          {kNameBox, K::Edit, "", {159, 142, 83, 12}, F::None, 63},
          ValueAt(220, 108, 159, 24),
          {kArmorTypeList, K::DropDown, "", {166, 157, 76, 60}},
          {kArmActuatorsButton, K::Button, "Arm Actuators...", {8, 175, 72, 14}},
          // Slots and weights.
          ValueAt(kCritsUsedField, 2, 193, 12),
          ValueAt(kCritsLeftField, 2, 203, 12),
          ValueAt(kActualTonnageField, 109, 216, 28),
          ValueAt(kTonnageLeftField, 109, 228, 28),
          ValueAt(224, 179, 181, 60, F::AlignCenter),
          ValueAt(225, 179, 190, 60, F::AlignCenter),
          ValueAt(226, 179, 200, 60, F::AlignCenter),
          ValueAt(227, 179, 209, 60, F::AlignCenter),
          ValueAt(228, 181, 218, 58, F::AlignCenter),
          {kRulesLevelList, K::DropDown, "", {192, 226, 50, 50}},
          LabelAt("Critical Locations Used", 16, 193),
          LabelAt("Critical Locations Remaining", 16, 203),
          LabelAt("Actual Tonnage", 50, 216),
          LabelAt("Critical Locations", 170, 172),
          LabelAt("Head", 140, 181),
          LabelAt("Center", 140, 190),
          LabelAt("L/R Torso", 140, 200),
          LabelAt("L/R Arm", 140, 209),
          LabelAt("L/R Leg", 140, 218),
          LabelAt("Tonnage Left", 58, 228),
          LabelAt("Armor", 142, 159),
          LabelAt("Technology:", 146, 228),
      }};
  return layout;
}

}  // namespace torva
