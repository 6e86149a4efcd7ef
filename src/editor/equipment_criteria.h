#pragma once
// What the available-equipment list can be narrowed to: the rows whose weight, critical slots,
// heat or damage for the design stand in a chosen relation (less than, equal to, greater than) to
// a number. A criterion whose value is blank is off; a value that is not a number counts as 0.

#include <array>
#include <cstdint>
#include <vector>

#include "catalog/fixed_text.h"

namespace torva {

struct DesignFacts;
struct EquipmentTableEntry;

enum class Relation : std::uint8_t { Less = 0, Equal = 1, Greater = 2 };

struct Criterion {
  FixedText<3> Value;  // the first two characters typed
  Relation Compare = Relation::Less;
  bool IsOn() const;
};

// In this order: tonnage, critical slots, heat, damage.
enum CriterionIndex : int { kTonnageCriterion = 0, kSlotsCriterion, kHeatCriterion, kDamageCriterion };

struct EquipmentCriteria {
  std::array<Criterion, 4> Items{};
};

bool PassesCriteria(const EquipmentTableEntry& row, const EquipmentCriteria& criteria, const DesignFacts& design);
// Positions in EquipmentTable of the rows offered to the design that pass, in table order.
std::vector<int> RowsMatching(const EquipmentCriteria& criteria, const DesignFacts& design);

}  // namespace torva
