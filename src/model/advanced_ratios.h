#pragma once
// The figures of the "Advanced Information" box: cost, damage per ton, damage integral, integral
// per ton, the experimental mech rating and the combat value, with the texts the box shows. They
// read a freshly evaluated session and change nothing; the box itself belongs to the editor.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/construction_tables.h"
#include "model/mech_edit_session.h"

namespace torva {

std::int32_t DesignCost(const MechEditSession& session);
std::int32_t CombatValue(const MechEditSession& session);
std::int32_t DamageIntegral(const MechEditSession& session);
float MechRating(const MechEditSession& session);
float ProtectionFactor(const MechEditSession& session);
// Head + centre torso + side torso + arm (the leg column for four-legged types) + leg of one row.
std::int16_t HalfStructure(const StructureRowValues& structure, int tonnage, int mechType);
// "250000" -> "250,000"; texts of three digits or fewer are unchanged; a leading sign is kept
// in front of the grouped digits.
std::string GroupThousands(std::string_view number);

// One line of the box: the control that shows it and its text.
struct AdvancedLine {
  int ControlId = 0;
  std::string Text;
};

// Control ids of the box.
inline constexpr int kCostControl = 101;
inline constexpr int kDamagePerTonControl = 102;
inline constexpr int kDamageIntegralControl = 103;
inline constexpr int kIntegralPerTonControl = 104;
inline constexpr int kMechRatingControl = 105;
inline constexpr int kCombatValueControl = 107;

// The six texts in the order the box sets them: 101, 107, 102, 103, 104, 105.
std::array<AdvancedLine, 6> AdvancedInformation(const MechEditSession& session);

}  // namespace torva
