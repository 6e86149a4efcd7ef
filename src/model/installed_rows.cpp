#include "model/installed_rows.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "catalog/number_rules.h"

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
        row.Equipment = &EquipmentTable[static_cast<std::size_t>(FindEquipment(id))];
        row.DesignDependent = DependsOnDesign(*row.Equipment);
        row.Numbers = ResolveNumbersForDesign(*row.Equipment, anyDesign);
        row.DirectFireTons = DirectFireTons(id);
        row.TargetingComputer = row.Equipment->Has(Special) && row.Equipment->Has(ClanTech);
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

int Quarters(float tons) { return static_cast<int>(std::lround(tons * 4.0f)); }

// A catalogue whose figures do not fit the lanes is one this table was not made for: every
// evaluation would be wrong, so the program stops at once (any test shows it).
PassLanes Lanes(std::initializer_list<int> figures) {
  PassLanes lanes = 0;
  int lane = 0;
  for (const int figure : figures) {
    if (figure < 0 || figure > kMaxLaneFigure) std::abort();
    lanes |= static_cast<PassLanes>(figure) << (16 * lane++);
  }
  return lanes;
}

PassRow PassNumbers(const ResolvedNumbers& n, float directFireTons, const EquipmentTableEntry& row, int id,
                    int tonnage) {
  PassRow pass;
  pass.HeatAndDamage = Lanes({n.HeatLow, n.HeatHigh, n.DamageLow, n.DamageHigh});
  pass.SlotsAndTons = Lanes({n.Crits, Quarters(n.Tons), Quarters(directFireTons)});
  pass.Splits = true;
  if (row.Has(JumpBooster)) pass.JumpSet = static_cast<std::int8_t>(JumpBoosterMP(id, tonnage));
  if (row.Has(JumpJet)) pass.JumpAdd = 1;
  return pass;
}

struct PassIndex {
  std::array<PassRow, kCatalogIds + 1> rows{};
  std::array<std::array<PassRow, kTonnageColumns>, 256> columns{};

  PassIndex() {
    const RowIndex& index = Index();
    std::array<int, kTonnageColumns> dependentIds{};
    int columnCount = 0;
    const DesignFacts anyDesign{};
    for (int id = 0; id < kCatalogIds; ++id) {
      const InstalledRow& row = index.rows[static_cast<std::size_t>(id)];
      PassRow& pass = rows[static_cast<std::size_t>(id)];
      if (row.Kind == IdKind::Ammo) {
        pass.SlotsAndTons = Lanes({row.Numbers.Crits, Quarters(row.Numbers.Tons)});
        continue;
      }
      if (row.Kind != IdKind::Equipment) continue;
      pass = PassNumbers(row.Numbers, row.DirectFireTons, *row.Equipment, id, anyDesign.MechTonnage);
      if (row.TargetingComputer) {
        pass.Kind = PassKind::TargetingComputer;
      } else if (row.DesignDependent) {
        // More such rows than columns is a catalogue this table was not made for: stop at once.
        if (columnCount == kTonnageColumns) std::abort();
        pass.Kind = PassKind::TonnageDependent;
        pass.Column = static_cast<std::uint8_t>(columnCount);
        dependentIds[static_cast<std::size_t>(columnCount++)] = id;
      }
    }
    for (int tonnage = 0; tonnage < 256; ++tonnage) {
      DesignFacts design;
      design.MechTonnage = tonnage;
      for (int c = 0; c < columnCount; ++c) {
        const int id = dependentIds[static_cast<std::size_t>(c)];
        const InstalledRow& row = index.rows[static_cast<std::size_t>(id)];
        PassRow& pass = columns[static_cast<std::size_t>(tonnage)][static_cast<std::size_t>(c)];
        pass = PassNumbers(ResolveNumbersForDesign(*row.Equipment, design), row.DirectFireTons, *row.Equipment, id,
                           tonnage);
      }
    }
  }
};

const PassIndex& Passes() {
  static const PassIndex passes;
  return passes;
}

}  // namespace

const InstalledRow& InstalledRowOf(int id) {
  const RowIndex& index = Index();
  if (id < 0 || id >= kCatalogIds) return index.foreign;
  return index.rows[static_cast<std::size_t>(id)];
}

std::span<const InstalledRow, kCatalogIds> InstalledRows() { return Index().rows; }

const EquipmentTableEntry& TargetingComputerRow() { return *Index().targetingComputer; }

std::span<const PassRow, kCatalogIds + 1> PassRows() { return Passes().rows; }

std::span<const PassRow, kTonnageColumns> PassRowsAtTonnage(std::uint8_t tonnage) {
  return Passes().columns[tonnage];
}

}  // namespace torva
