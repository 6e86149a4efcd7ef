#pragma once
// The ratios of the "Advanced Information" box: cost, damage integral, the experimental mech
// rating and the combat value. They read a freshly evaluated session and change nothing; the box
// itself belongs to the editor.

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

// Their texts, as the box shows them, are AdvancedFiguresOf (design_figures.h).

}  // namespace torva
