/*
 * Builds one table indexed by catalogue id on first use and keeps it for the rest of the run, so
 * the references handed out stay valid. InstalledRowOf finds the row, and InstalledNumbers then
 * returns its stored numbers or resolves them again for the session.
 */
#include "model/installed_rows.h"

#include <array>

#include "catalog/number_rules.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

struct RowIndex {
  std::array<InstalledRow, kCatalogIds> rows{};
  const InstalledRow foreign{};
  const EquipmentTableEntry* targetingComputer = nullptr;

  RowIndex() {
    const DesignFacts anyDesign{};
    for (int id = 0; id < kCatalogIds; ++id) {
      InstalledRow& row = rows[static_cast<std::size_t>(id)];
      row.Kind = ClassifyId(id);
      if (row.Kind == IdKind::Equipment) {
        // The result of the look-up is used as an index without a test for -1, so ClassifyId and
        // FindEquipment must agree on which ids are equipment.
        row.Equipment = &EquipmentTable[static_cast<std::size_t>(FindEquipment(id))];
        row.DesignDependent = DependsOnDesign(*row.Equipment);
        row.Numbers = ResolveNumbersForDesign(*row.Equipment, anyDesign);
        row.DirectFireTons = DirectFireTons(id);
        row.TargetingComputer = IsTargetingComputer(*row.Equipment);
        if (row.TargetingComputer) targetingComputer = row.Equipment;
      } else if (row.Kind == IdKind::Ammo) {
        row.Ammo = &AmmoTable[static_cast<std::size_t>(FindAmmo(id))];
        row.Numbers.Tons = TonsValue(row.Ammo->Tons.view());
        row.Numbers.Crits = LeadingNumber(row.Ammo->Crits.view());
      }
    }
  }
};

const RowIndex& Index() {
  static const RowIndex index;
  return index;
}

}  // namespace

const InstalledRow& InstalledRowOf(int id) {
  const RowIndex& index = Index();
  if (id < 0 || id >= kCatalogIds) return index.foreign;
  return index.rows[static_cast<std::size_t>(id)];
}

// DesignFactsOf sums the installed weapons' tons, so only the targeting computer asks for it;
// other design-dependent rows make do with the cheaper TonnageFactsOf.
ResolvedNumbers InstalledNumbers(const InstalledRow& row, const MechEditSession& session) {
  if (!row.DesignDependent) return row.Numbers;
  return ResolveNumbersForDesign(*row.Equipment, row.Numbers,
                                 row.TargetingComputer ? DesignFactsOf(session) : TonnageFactsOf(session));
}

const EquipmentTableEntry& TargetingComputerRow() { return *Index().targetingComputer; }

}  // namespace torva
