/*
 * Narrows the equipment catalogue to the rows a design may use and whose figures pass up to four
 * numeric tests. RowsMatching walks the table in order and hands each offered row to
 * PassesCriteria, which resolves the row's values for the design and compares them through Holds.
 * The criteria that are on must all hold, so with none on every offered row passes.
 */
#include "editor/equipment_criteria.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "catalog/number_rules.h"

namespace torva {
namespace {

template <typename T>
bool Holds(T value, Relation relation, T against) {
  switch (relation) {
    case Relation::Less: return value < against;
    case Relation::Equal: return value == against;
    case Relation::Greater: return value > against;
  }
  return false;
}

}  // namespace

bool Criterion::IsOn() const {
  const std::string_view text = Value.view();
  return std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; });
}

bool PassesCriteria(const EquipmentTableEntry& row, const EquipmentCriteria& criteria, const DesignFacts& design) {
  const ResolvedValues values = ResolveForDesign(row, design);
  const auto& c = criteria.Items;
  const Criterion& tons = c[kTonnageCriterion];
  // Tonnage is read by TonsValue on both sides, not by LeadingNumber as the other three are.
  if (tons.IsOn() && !Holds(TonsValue(values.Tons.view()), tons.Compare, TonsValue(tons.Value.view()))) return false;
  // Slots, heat and damage compare their first figures: the low heat of "4-8", the 6 of "6-20".
  const std::pair<const Criterion*, std::string_view> numbers[] = {
      {&c[kSlotsCriterion], values.Crits.view()},
      {&c[kHeatCriterion], row.Heat.view()},
      {&c[kDamageCriterion], values.Damage.view()},
  };
  for (const auto& [criterion, text] : numbers) {
    // A heat of "4-8" passes Less 5, since 4 < 5, whatever its high figure.
    if (criterion->IsOn() && !Holds(LeadingNumber(text), criterion->Compare, LeadingNumber(criterion->Value.view())))
      return false;
  }
  return true;
}

std::vector<int> RowsMatching(const EquipmentCriteria& criteria, const DesignFacts& design) {
  std::vector<int> rows;
  for (int i = 0; i < kEquipmentRows; ++i) {
    const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(i)];
    if (RowOfferedToDesign(row, design) && PassesCriteria(row, criteria, design)) rows.push_back(i);
  }
  return rows;
}

}  // namespace torva
