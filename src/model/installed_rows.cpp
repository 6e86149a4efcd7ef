#include "model/installed_rows.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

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
std::uint16_t Figure(int figure) {
  if (figure < 0 || figure > kMaxLaneFigure) std::abort();
  return static_cast<std::uint16_t>(figure);
}

PassRow PassNumbers(const ResolvedNumbers& n, float directFireTons, const EquipmentTableEntry& row) {
  PassRow pass{};
  pass.Sums = PassLanes{Figure(n.HeatLow), Figure(n.HeatHigh), Figure(n.DamageLow), Figure(n.DamageHigh),
                        Figure(n.Crits), Figure(Quarters(n.Tons)), Figure(Quarters(directFireTons)),
                        Figure(row.Has(JumpJet) ? 1 : 0)};
  pass.Slots = PassLanes{} + Figure(n.Crits);
  pass.Slots[0] |= kSplitsMark;
  return pass;
}

// The rows that do not follow the tonnage, and the ids of those that do.
struct PassIndex {
  PassTable base{};
  std::array<int, kCatalogIds> dependentIds{};
  int dependentCount = 0;
  PassLanes computerSums{};

  PassIndex() {
    const RowIndex& index = Index();
    base.Unusual.fill(kNotUnusual);
    for (int id = 0; id < kCatalogIds; ++id) {
      const InstalledRow& row = index.rows[static_cast<std::size_t>(id)];
      PassRow& pass = base.Rows[static_cast<std::size_t>(id)];
      if (row.Kind == IdKind::Ammo) {
        pass.Sums[LaneCrits] = Figure(row.Numbers.Crits);
        pass.Sums[LaneQuarterTons] = Figure(Quarters(row.Numbers.Tons));
        pass.Slots = PassLanes{} + Figure(row.Numbers.Crits);
        continue;
      }
      if (row.Kind != IdKind::Equipment) continue;
      if (row.TargetingComputer) {
        // Counted after the walk; the walk only notes where it lies.
        const PassRow numbers = PassNumbers(row.Numbers, row.DirectFireTons, *row.Equipment);
        computerSums = PassLanes{numbers.Sums[LaneHeatLow], numbers.Sums[LaneHeatHigh], numbers.Sums[LaneDamageLow],
                                 numbers.Sums[LaneDamageHigh]};
        pass.Slots[0] = kUnusualMark;
        base.Unusual[static_cast<std::size_t>(id)] = kTargetingComputerRow;
        continue;
      }
      pass = PassNumbers(row.Numbers, row.DirectFireTons, *row.Equipment);
      if (row.DesignDependent) dependentIds[static_cast<std::size_t>(dependentCount++)] = id;
      if (row.Equipment->Has(JumpBooster)) pass.Slots[0] |= kUnusualMark;
    }
  }

  void Fill(PassTable& table, int tonnage) const {
    table = base;
    DesignFacts design;
    design.MechTonnage = tonnage;
    for (int i = 0; i < dependentCount; ++i) {
      const auto id = static_cast<std::size_t>(dependentIds[static_cast<std::size_t>(i)]);
      const InstalledRow& row = Index().rows[id];
      const std::uint16_t marks = base.Rows[id].Slots[0] & kMarks;
      table.Rows[id] = PassNumbers(ResolveNumbersForDesign(*row.Equipment, design), row.DirectFireTons, *row.Equipment);
      table.Rows[id].Slots[0] |= marks;
      if (row.Equipment->Has(JumpBooster))
        table.Unusual[id] = static_cast<std::int8_t>(JumpBoosterMP(static_cast<int>(id), tonnage));
    }
  }
};

const PassIndex& Passes() {
  static const PassIndex passes;
  return passes;
}

// One table per tonnage, filled on first use. The storage is zero until then and costs no memory
// that is never touched.
PassTable gPassTables[256];
std::array<std::atomic<bool>, 256> gPassTableReady{};
std::mutex gPassTableFilling;

}  // namespace

const InstalledRow& InstalledRowOf(int id) {
  const RowIndex& index = Index();
  if (id < 0 || id >= kCatalogIds) return index.foreign;
  return index.rows[static_cast<std::size_t>(id)];
}

std::span<const InstalledRow, kCatalogIds> InstalledRows() { return Index().rows; }

const EquipmentTableEntry& TargetingComputerRow() { return *Index().targetingComputer; }

const PassTable& PassTableAt(std::uint8_t tonnage) {
  std::atomic<bool>& ready = gPassTableReady[tonnage];
  if (!ready.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> lock(gPassTableFilling);
    if (!ready.load(std::memory_order_relaxed)) {
      Passes().Fill(gPassTables[tonnage], tonnage);
      ready.store(true, std::memory_order_release);
    }
  }
  return gPassTables[tonnage];
}

PassLanes TargetingComputerSums() { return Passes().computerSums; }

}  // namespace torva
