#pragma once
// The words and field tables of the JSON form of a design, shared by its writer and its reader so
// that the two cannot drift apart.

#include <cstdint>
#include <string_view>

#include "files/mech_record.h"

namespace torva::cli {

inline constexpr std::string_view kInnerSphereWord = "Inner Sphere";
inline constexpr std::string_view kClanWord = "Clan";
inline constexpr std::string_view TechnologyWord(bool innerSphere) { return innerSphere ? kInnerSphereWord : kClanWord; }

inline constexpr std::string_view kLevelWords[] = {"Level 1", "Level 2", "Level 3"};

// Option flags and actuators, in the order the form lists them.
struct FlagField {
  std::string_view Key;
  std::uint16_t Bit;
};
inline constexpr FlagField kOptions[] = {
    {"DoubleHeatSinks", MF_DOUBLE_HEAT_SINKS}, {"XLEngine", MF_XL_ENGINE}, {"EndoSteel", MF_ENDO_STEEL},
    {"TSM", MF_TRIPLE_STRENGTH_MYOMER},         {"MASC", MF_MASC},
};
inline constexpr FlagField kActuators[] = {
    {"RightUpperArm", MF_RIGHT_UPPER_ARM}, {"RightLowerArm", MF_RIGHT_LOWER_ARM}, {"RightHand", MF_RIGHT_HAND},
    {"LeftUpperArm", MF_LEFT_UPPER_ARM},   {"LeftLowerArm", MF_LEFT_LOWER_ARM},   {"LeftHand", MF_LEFT_HAND},
};
inline constexpr std::uint16_t kActuatorBits = MF_RIGHT_UPPER_ARM | MF_RIGHT_LOWER_ARM | MF_RIGHT_HAND |
                                               MF_LEFT_UPPER_ARM | MF_LEFT_LOWER_ARM | MF_LEFT_HAND;

struct ArmorField {
  std::string_view Key;
  std::uint8_t RecordArmor::*Field;
};
inline constexpr ArmorField kArmorFields[] = {
    {"Head", &RecordArmor::Head},
    {"CenterTorso", &RecordArmor::CenterTorso},
    {"CenterTorsoRear", &RecordArmor::CenterTorsoRear},
    {"RLTorso", &RecordArmor::RLTorso},
    {"RLTorsoRear", &RecordArmor::RLTorsoRear},
    {"RLArm", &RecordArmor::RLArm},
    {"RLLeg", &RecordArmor::RLLeg},
};

}  // namespace torva::cli
