#include "model/evaluation.h"

#include <algorithm>
#include <array>
#include <span>

#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/locations.h"

namespace torva {
namespace {

// The slot counts of the pass, the eight rows of the slot table as 16-bit lanes of two words
// (rows 0-3 and 4-7), so that counting an entry's slots is arithmetic on registers.
struct SlotLanes {
  std::uint64_t Low = 0, High = 0;

  int Row(int row) const {
    return static_cast<int>(((row < 4 ? Low : High) >> (16 * (row % 4))) & 0xFFFF);
  }
};

// What one slot of an entry adds to the lanes at a location value's low byte: an entry of c
// slots, f of them in the first location of a split one, adds c x Whole + f x First. For an
// unsplit placement (and for ammunition, which never splits) Whole is the row of the location's
// first two characters and First is 0; for a split one Whole is the second location's row and
// First the first row less the second, so that the sum is f slots in the first location and c - f
// in the second. Words wrap modulo 2^64, but every lane ends between 0 and 2^16. Low bytes that
// name no location, and split halves that name no row, add nothing.
struct SlotUnits {
  SlotLanes Whole, First;
};

SlotLanes UnitOf(std::string_view code) {
  SlotLanes unit;
  const int row = FreeCritTable::RowOf(code);
  if (row < 0) return unit;
  (row < 4 ? unit.Low : unit.High) = std::uint64_t{1} << (16 * (row % 4));
  return unit;
}

struct LocationSlotTable {
  // Indexed by the low byte times two, plus one for an entry that splits.
  std::array<SlotUnits, 512> units{};
  LocationSlotTable() {
    for (int index = 0; index < kLocationCount; ++index) {
      const std::string_view name = LocLookup.NameFromIndex(index);
      SlotUnits& plain = units[static_cast<std::size_t>(2 * index)];
      SlotUnits& splitting = units[static_cast<std::size_t>(2 * index + 1)];
      plain.Whole = UnitOf(SlotCode(name));
      splitting = plain;
      if (LocLookup.SplitLocation(index)) {
        const SlotLanes first = UnitOf(SplitFirstName(name)), second = UnitOf(SplitSecondName(name));
        splitting.Whole = second;
        splitting.First = {first.Low - second.Low, first.High - second.High};
      }
    }
  }
};

const LocationSlotTable& SlotTable() {
  static const LocationSlotTable table;
  return table;
}

void CountSlots(SlotLanes& used, const SlotUnits& units, int location, int crits) {
  // A damaged first count outside 0 .. crits would push one location below zero.
  const auto first = static_cast<std::uint64_t>(std::clamp(Locations::CritsFirstLocation(location), 0, std::max(crits, 0)));
  const auto whole = static_cast<std::uint64_t>(crits);
  used.Low += whole * units.Whole.Low + first * units.First.Low;
  used.High += whole * units.Whole.High + first * units.First.High;
}

const SlotUnits& UnitsAt(const LocationSlotTable& table, int location, bool splits) {
  return table.units[2 * static_cast<std::size_t>(static_cast<std::uint8_t>(location & 0xFF)) + (splits ? 1 : 0)];
}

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

// One walk over IE. The targeting computer's size needs the tons of all direct-fire weapons, so its
// entries are noted and counted after the walk; tons are summed in quarters (installed_rows.h),
// which gives the float sums of the list order exactly.
void EquipmentPass(MechEditSession& session, DesignFacts facts) {
  DesignTotals& totals = session.Totals;
  const std::span<const PassRow, kCatalogIds + 1> rows = PassRows();
  const std::span<const PassRow, kTonnageColumns> atTonnage = PassRowsAtTonnage(session.MechTonnage);
  const LocationSlotTable& slots = SlotTable();
  PassLanes heatAndDamage = 0, slotsAndTons = 0;
  SlotLanes used;
  int jumping = 0;
  std::array<std::int16_t, kEquipmentListSize> computerLocations;
  int computers = 0;

  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    const int id = entry.EquipmentTableIndex;
    if (id == kEmptyEntry) break;
    const bool known = static_cast<unsigned>(id) < static_cast<unsigned>(kCatalogIds);
    const PassRow& row = rows[static_cast<std::size_t>(known ? id : kForeignPassRow)];
    if (row.Kind == PassKind::TargetingComputer) {
      computerLocations[static_cast<std::size_t>(computers++)] = entry.Location;
      continue;
    }
    // A pick rather than a branch: which rows depend on the tonnage follows no pattern.
    const bool dependent = row.Kind == PassKind::TonnageDependent;
    const PassRow* const table = dependent ? atTonnage.data() : rows.data();
    const PassRow& n = table[dependent ? row.Column : static_cast<std::size_t>(known ? id : kForeignPassRow)];
    heatAndDamage += n.HeatAndDamage;
    slotsAndTons += n.SlotsAndTons;
    CountSlots(used, UnitsAt(slots, entry.Location, n.Splits), entry.Location, n.Crits());
    // A booster sets the jumping MP, a jet then adds one.
    jumping = (n.JumpSet >= 0 ? n.JumpSet : jumping) + n.JumpAdd;
  }

  int heatLow = LaneOf(heatAndDamage, LaneHeatLow), heatHigh = LaneOf(heatAndDamage, LaneHeatHigh);
  int damageLow = LaneOf(heatAndDamage, LaneDamageLow), damageHigh = LaneOf(heatAndDamage, LaneDamageHigh);
  int crits = LaneOf(slotsAndTons, LaneCrits), quarterTons = LaneOf(slotsAndTons, LaneQuarterTons);
  facts.TargetingWeaponTons = TonsOfQuarters(LaneOf(slotsAndTons, LaneDirectFireQuarterTons));
  totals.TargetingComputerTons = TargetingComputerSlots(facts.TargetingWeaponTons);
  if (computers > 0) {
    const ResolvedNumbers computer = ResolveNumbersForDesign(TargetingComputerRow(), facts);
    for (int i = 0; i < computers; ++i) {
      const std::int16_t location = computerLocations[static_cast<std::size_t>(i)];
      heatLow += computer.HeatLow;
      heatHigh += computer.HeatHigh;
      damageLow += computer.DamageLow;
      damageHigh += computer.DamageHigh;
      quarterTons += static_cast<int>(computer.Tons * 4.0f);  // whole tons
      crits += computer.Crits;
      CountSlots(used, UnitsAt(slots, location, true), location, computer.Crits);
    }
  }

  for (int r = 0; r < kCritRows; ++r) session.FreeCrits.AddUsedAt(r, used.Row(r));
  totals.TotalHeatLow = heatLow;
  totals.TotalHeatHigh = heatHigh;
  totals.TotalDamageLow = damageLow;
  totals.TotalDamageHigh = damageHigh;
  totals.EquipmentTons = TonsOfQuarters(quarterTons);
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
