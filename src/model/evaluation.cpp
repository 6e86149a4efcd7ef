#include "model/evaluation.h"

#include <algorithm>
#include <array>

#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/locations.h"

namespace torva {
namespace {

// Where a location index counts its slots: the row of an unsplit name (its first two characters),
// or the two rows of a split one. Ammunition always counts in the row of the first two characters.
struct SlotRows {
  int single = -1;  // row of the first two characters ("RT(R)" -> RT, "H/RT" -> none)
  int first = -1;   // split: row of the first named location
  int second = -1;  // split: row of the second
  bool split = false;
};

struct LocationSlotTable {
  std::array<SlotRows, kLocationCount> rows{};
  LocationSlotTable() {
    for (int index = 0; index < kLocationCount; ++index) {
      const std::string_view name = LocLookup.NameFromIndex(index);
      SlotRows& r = rows[static_cast<std::size_t>(index)];
      r.single = FreeCritTable::RowOf(SlotCode(name));
      r.split = LocLookup.SplitLocation(index);
      if (r.split) {
        r.first = FreeCritTable::RowOf(SplitFirstName(name));
        r.second = FreeCritTable::RowOf(SplitSecondName(name));
      }
    }
  }
};

const LocationSlotTable& SlotTable() {
  static const LocationSlotTable table;
  return table;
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

// Slots of one entry into the table; a value naming no location counts nowhere.
void CountSlots(FreeCritTable& table, int location, int crits, bool equipment) {
  const int index = LocLookup.IndexOf(location);
  if (index < 0) return;
  const SlotRows& rows = SlotTable().rows[static_cast<std::size_t>(index)];
  if (equipment && rows.split) {
    // A damaged count outside 0 .. crits would push one location below zero.
    const int first = std::clamp(Locations::CritsFirstLocation(location), 0, std::max(crits, 0));
    table.AddUsedAt(rows.first, first);
    table.AddUsedAt(rows.second, crits - first);
    return;
  }
  table.AddUsedAt(rows.single, crits);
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

void EquipmentPass(MechEditSession& session, const DesignFacts& facts) {
  DesignTotals& totals = session.Totals;
  int heatLow = 0, heatHigh = 0, damageLow = 0, damageHigh = 0, crits = 0, jumping = 0;
  float tons = 0.0f;
  DependentCache dependent(facts);
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    const int id = entry.EquipmentTableIndex;
    if (id == kEmptyEntry) break;
    const InstalledRow& row = InstalledRowOf(id);
    if (row.Kind == IdKind::Foreign) continue;
    if (row.Kind == IdKind::Ammo) {
      tons += row.Numbers.Tons;
      crits += row.Numbers.Crits;
      CountSlots(session.FreeCrits, entry.Location, row.Numbers.Crits, false);
      continue;
    }
    const ResolvedNumbers& n = row.DesignDependent ? dependent.Get(id, *row.Equipment) : row.Numbers;
    heatLow += n.HeatLow;
    heatHigh += n.HeatHigh;
    damageLow += n.DamageLow;
    damageHigh += n.DamageHigh;
    tons += n.Tons;
    crits += n.Crits;
    CountSlots(session.FreeCrits, entry.Location, n.Crits, true);
    if (row.Equipment->Has(JumpBooster)) jumping = JumpBoosterMP(id, session.MechTonnage);
    if (row.Equipment->Has(JumpJet)) ++jumping;
  }
  totals.TotalHeatLow = heatLow;
  totals.TotalHeatHigh = heatHigh;
  totals.TotalDamageLow = damageLow;
  totals.TotalDamageHigh = damageHigh;
  totals.EquipmentTons = tons;
  totals.EquipmentCrits = crits;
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

  const DesignFacts facts = DesignFactsOf(session);
  totals.TargetingComputerTons = ResolveNumbersForDesign(TargetingComputerRow(), facts).Crits;
  EquipmentPass(session, facts);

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
