#include "model/evaluation.h"

#include <algorithm>
#include <array>
#include <span>

#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/locations.h"

namespace torva {
namespace {

// Where a location value counts its slots, by its low byte: the row of an unsplit name (its first
// two characters), or the two rows of a split one. Ammunition always counts in the row of the first
// two characters. Low bytes that name no location count in kNowhere, which is never read back.
constexpr int kNowhere = kCritRows;

struct SlotRows {
  std::int8_t single = kNowhere;  // "RT(R)" -> RT, "H/RT" -> nowhere
  std::int8_t first = kNowhere;   // split: the first named location
  std::int8_t second = kNowhere;  // split: the second
  bool split = false;
};

std::int8_t RowOrNowhere(std::string_view code) {
  const int row = FreeCritTable::RowOf(code);
  return static_cast<std::int8_t>(row < 0 ? kNowhere : row);
}

struct LocationSlotTable {
  std::array<SlotRows, 256> rows{};
  LocationSlotTable() {
    for (int index = 0; index < kLocationCount; ++index) {
      const std::string_view name = LocLookup.NameFromIndex(index);
      SlotRows& r = rows[static_cast<std::size_t>(index)];
      r.single = RowOrNowhere(SlotCode(name));
      r.split = LocLookup.SplitLocation(index);
      if (r.split) {
        r.first = RowOrNowhere(SplitFirstName(name));
        r.second = RowOrNowhere(SplitSecondName(name));
      }
    }
  }
};

const LocationSlotTable& SlotTable() {
  static const LocationSlotTable table;
  return table;
}

// Slot counts of the pass, one more row than the table for what counts nowhere.
using PassSlots = std::array<int, kCritRows + 1>;

void CountSlots(PassSlots& used, const SlotRows& rows, int location, int crits, bool equipment) {
  if (equipment && rows.split) {
    // A damaged count outside 0 .. crits would push one location below zero.
    const int first = std::clamp(Locations::CritsFirstLocation(location), 0, std::max(crits, 0));
    used[static_cast<std::size_t>(rows.first)] += first;
    used[static_cast<std::size_t>(rows.second)] += crits - first;
    return;
  }
  used[static_cast<std::size_t>(rows.single)] += crits;
}

// The values of design-dependent rows, resolved once per evaluation for each distinct id.
class DependentCache {
 public:
  explicit DependentCache(const DesignFacts& facts) : facts_(facts) {}
  const ResolvedNumbers& Get(int id, const EquipmentTableEntry& row) {
    for (int i = 0; i < count_; ++i)
      if (ids_[static_cast<std::size_t>(i)] == id) return numbers_[static_cast<std::size_t>(i)];
    const std::size_t slot = count_ < kSlots ? static_cast<std::size_t>(count_++) : kSlots - 1;
    ids_[slot] = id;
    numbers_[slot] = ResolveNumbersForDesign(row, facts_);
    return numbers_[slot];
  }

 private:
  static constexpr int kSlots = 16;
  const DesignFacts& facts_;
  std::array<int, kSlots> ids_{};
  std::array<ResolvedNumbers, kSlots> numbers_{};
  int count_ = 0;
};

template <typename Match>
bool AnyInstalledRow(const MechEditSession& session, Match match) {
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    const InstalledRow& row = InstalledRowOf(entry.EquipmentTableIndex);
    if (row.Kind == IdKind::Equipment && match(*row.Equipment)) return true;
  }
  return false;
}

void MascStep(MechEditSession& session) {
  DesignTotals& totals = session.Totals;
  totals.MASCOffers = {};
  if (!session.MASC) {
    totals.MASCTons = 0;
    return;
  }
  totals.MASCTons = MascTons(session.MechTonnage, IsInnerSphere(session));
  totals.MASCOffers = session.FreeCrits.OfferLocations(totals.MASCTons);
  if (totals.MASCOffers.Empty()) {
    session.MASC = false;
    totals.MASCTons = 0;
    return;
  }
  const int chosen = FreeCritTable::RowOf(session.MASCLocation.view());
  if (chosen < 0 || !totals.MASCOffers.Contains(session.MASCLocation.view()))
    session.MASCLocation = totals.MASCOffers.Codes[0];
  else
    session.MASCLocation = session.FreeCrits.Row(chosen).Code;
  session.FreeCrits.AddUsed(session.MASCLocation.view(), totals.MASCTons);
}

struct PassSums {
  int heatLow = 0, heatHigh = 0, damageLow = 0, damageHigh = 0, crits = 0;
  float tons = 0.0f;

  void Add(const ResolvedNumbers& n) {
    heatLow += n.HeatLow;
    heatHigh += n.HeatHigh;
    damageLow += n.DamageLow;
    damageHigh += n.DamageHigh;
    tons += n.Tons;
    crits += n.Crits;
  }
};

// One walk over IE. The targeting computer's size needs the tons of all direct-fire weapons, so its
// entries are noted and counted after the walk; every ton figure is a multiple of a quarter, so the
// float sums come out the same in any order.
void EquipmentPass(MechEditSession& session, DesignFacts facts) {
  DesignTotals& totals = session.Totals;
  const std::span<const InstalledRow, kCatalogIds> rows = InstalledRows();
  const std::array<SlotRows, 256>& slotRows = SlotTable().rows;
  PassSums sums;
  PassSlots used{};
  int jumping = 0;
  float directFireTons = 0.0f;
  std::array<std::int16_t, kEquipmentListSize> computerLocations;
  int computers = 0;
  DependentCache dependent(facts);

  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    const int id = entry.EquipmentTableIndex;
    if (id == kEmptyEntry) break;
    if (static_cast<unsigned>(id) >= static_cast<unsigned>(kCatalogIds)) continue;  // foreign
    const InstalledRow& row = rows[static_cast<std::size_t>(id)];
    const SlotRows& where = slotRows[static_cast<std::uint8_t>(entry.Location & 0xFF)];
    if (row.Kind == IdKind::Ammo) {
      sums.tons += row.Numbers.Tons;
      sums.crits += row.Numbers.Crits;
      CountSlots(used, where, entry.Location, row.Numbers.Crits, false);
      continue;
    }
    if (row.Kind != IdKind::Equipment) continue;
    directFireTons += row.DirectFireTons;
    if (row.TargetingComputer) {
      computerLocations[static_cast<std::size_t>(computers++)] = entry.Location;
      continue;
    }
    const ResolvedNumbers& n = row.DesignDependent ? dependent.Get(id, *row.Equipment) : row.Numbers;
    sums.Add(n);
    CountSlots(used, where, entry.Location, n.Crits, true);
    if (row.Equipment->Has(JumpBooster)) jumping = JumpBoosterMP(id, session.MechTonnage);
    if (row.Equipment->Has(JumpJet)) ++jumping;
  }

  facts.TargetingWeaponTons = directFireTons;
  const ResolvedNumbers computer = ResolveNumbersForDesign(TargetingComputerRow(), facts);
  totals.TargetingComputerTons = computer.Crits;
  for (int i = 0; i < computers; ++i) {
    const std::int16_t location = computerLocations[static_cast<std::size_t>(i)];
    sums.Add(computer);
    CountSlots(used, slotRows[static_cast<std::uint8_t>(location & 0xFF)], location, computer.Crits, true);
  }

  for (int r = 0; r < kCritRows; ++r) session.FreeCrits.AddUsedAt(r, used[static_cast<std::size_t>(r)]);
  totals.TotalHeatLow = sums.heatLow;
  totals.TotalHeatHigh = sums.heatHigh;
  totals.TotalDamageLow = sums.damageLow;
  totals.TotalDamageHigh = sums.damageHigh;
  totals.EquipmentTons = sums.tons;
  totals.EquipmentCrits = sums.crits;
  totals.JumpingMP = jumping;
}

}  // namespace

float TargetingWeaponTons(const MechEditSession& session) {
  float tons = 0.0f;
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    tons += InstalledRowOf(entry.EquipmentTableIndex).DirectFireTons;
  }
  return tons;
}

int TargetingComputerSize(const MechEditSession& session) {
  return ResolveNumbersForDesign(TargetingComputerRow(), DesignFactsOf(session)).Crits;
}

void Evaluate(MechEditSession& session) {
  const bool innerSphere = IsInnerSphere(session);
  const bool clan = !innerSphere;
  FreeCritTable& table = session.FreeCrits;
  DesignTotals& totals = session.Totals;

  totals.StructureWeight = StructureWeight(session);
  totals.EngineWeight = EngineWeight(session);
  totals.GyroAndCockpit = GyroAndCockpit(session);
  totals.HeatSinkTons = HeatSinkTons(session);
  totals.HeatDissipation = HeatDissipation(session);
  totals.HeatSinkSlots = HeatSinkSlots(session);
  totals.RunningMP = RunningMP(session);

  table.ResetUsed();
  int used = 0;
  if (session.EndoSteel) used += EndoSteelSlots(innerSphere);
  if (session.XLEngine) {
    const int perSide = XLEngineSlotsPerSideTorso(innerSphere);
    table.AddUsedAt(RowRT, perSide);
    table.AddUsedAt(RowLT, perSide);
  }
  MascStep(session);
  if (session.TSM) used += kTsmSlots;
  used += totals.HeatSinkSlots;
  totals.ArmorTons = session.Armor.ArmorTons(clan);
  used += session.Armor.ArmorSlots(clan);

  EquipmentPass(session, TonnageFactsOf(session));

  float total = totals.StructureWeight + totals.ArmorTons + totals.EngineWeight +
                static_cast<float>(totals.GyroAndCockpit) + static_cast<float>(totals.HeatSinkTons) +
                static_cast<float>(totals.MASCTons) + totals.EquipmentTons;
  if (IsLAM(session)) total += LamConversionTons(session.MechTonnage);
  totals.TotalTons = total;

  table.AddUsedAt(RowRA, session.Actuators.RightCount());
  table.AddUsedAt(RowLA, session.Actuators.LeftCount());

  used += table.TotalUsed();
  totals.CritsUsed = used;
  totals.CritsLeft = totals.CritCapacity - used;
}

bool RefreshDesign(MechEditSession& session, bool markChanged) {
  if (markChanged) session.Changed = true;
  Evaluate(session);
  return session.Totals.CritsLeft >= 0;
}

bool HasCommandConsole(const MechEditSession& session) {
  return AnyInstalledRow(session, [](const EquipmentTableEntry& row) {
    return row.Has(Special) && row.Has(InnerSphereTech);
  });
}

bool HasJumpBooster(const MechEditSession& session) {
  return AnyInstalledRow(session, [](const EquipmentTableEntry& row) { return row.Has(JumpBooster); });
}

bool HasJumpJet(const MechEditSession& session) {
  return AnyInstalledRow(session, [](const EquipmentTableEntry& row) { return row.Has(JumpJet); });
}

int MaxEquipmentLevel(const MechEditSession& session) {
  int level = 1;
  AnyInstalledRow(session, [&level](const EquipmentTableEntry& row) {
    level = std::max(level, int{row.RulesLevel});
    return false;
  });
  return level;
}

TargetingComputerUpdate UpdateTargetingComputer(MechEditSession& session) {
  const int size = TargetingComputerSize(session);
  session.Totals.TargetingComputerTons = size;
  if (size == session.LastTargetingComputerTons) return {};
  session.LastTargetingComputerTons = size;
  RefreshDesign(session, true);
  return {true, session.FreeCrits.AnyOverfull()};
}

bool SettleLoadedDesign(MechEditSession& session) {
  Evaluate(session);
  UpdateTargetingComputer(session);
  session.Changed = false;
  ApplyMechType(session, session.MechType);
  return RefreshDesign(session, false);
}

}  // namespace torva
