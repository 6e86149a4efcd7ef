#include "model/evaluation.h"

#include <algorithm>

#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/locations.h"

namespace torva {
namespace {

template <typename Match>
bool AnyInstalledRow(const MechEditSession& session, Match match) {
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    const InstalledRow& row = InstalledRowOf(entry.EquipmentTableIndex);
    if (row.Kind == IdKind::Equipment && match(*row.Equipment)) return true;
  }
  return false;
}

// Step 4. The MASC's locations are offered by the slots counted so far (the XL engine's only).
void MascStep(MechEditSession& session) {
  DesignTotals& totals = session.Totals;
  totals.MASCOffers = {};
  totals.MASCTons = 0;
  if (!session.MASC) return;
  const int tons = MascTons(session.MechTonnage, IsInnerSphere(session));
  totals.MASCOffers = session.FreeCrits.OfferLocations(tons);
  if (totals.MASCOffers.Empty()) {
    session.MASC = false;  // the "MASC equipped" box is cleared
    return;
  }
  totals.MASCTons = tons;
  // The chosen location stays when it is offered; otherwise the first offered one is chosen.
  const int chosen = FreeCritTable::RowOf(session.MASCLocation.view());
  session.MASCLocation = chosen >= 0 && totals.MASCOffers.Contains(session.MASCLocation.view())
                             ? session.FreeCrits.Row(chosen).Code
                             : totals.MASCOffers.Codes[0];
  session.FreeCrits.AddUsed(session.MASCLocation.view(), tons);
}

// An entry's slots in the rows of the slot table. A split placement puts the count of its high
// byte in its first location and the rest in its second (a damaged count is held to 0 .. crits,
// so that no location goes below zero); any other counts in the row its first two characters
// name ("RT(R)" in "RT"). A name without a row adds nothing.
void CountSlots(FreeCritTable& table, int location, int crits, bool mayBeSplit) {
  const std::string_view name = LocLookup.NameFromIndex(location);
  if (mayBeSplit && LocLookup.SplitLocation(location)) {
    const int first = std::clamp(Locations::CritsFirstLocation(location), 0, std::max(crits, 0));
    table.AddUsed(SplitFirstName(name), first);
    table.AddUsed(SplitSecondName(name), crits - first);
    return;
  }
  table.AddUsed(SlotCode(name), crits);
}

// Step 8: every used entry of IE, in list order, adds its heat, damage, tons and slots.
void EquipmentPass(MechEditSession& session) {
  DesignTotals& totals = session.Totals;
  totals.TotalHeatLow = totals.TotalHeatHigh = 0;
  totals.TotalDamageLow = totals.TotalDamageHigh = 0;
  totals.EquipmentTons = 0.0f;
  totals.EquipmentCrits = 0;
  totals.JumpingMP = 0;
  float directFireTons = 0.0f;  // what sizes a Clan targeting computer
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    const InstalledRow& row = InstalledRowOf(entry.EquipmentTableIndex);
    if (row.Kind == IdKind::Foreign) continue;  // counted nowhere
    directFireTons += row.DirectFireTons;
    const ResolvedNumbers n = InstalledNumbers(row, session);
    totals.EquipmentTons += n.Tons;
    totals.EquipmentCrits += n.Crits;
    if (row.Kind == IdKind::Ammo) {
      // Ammunition adds no heat and no damage, and fills one location.
      CountSlots(session.FreeCrits, entry.Location, n.Crits, false);
      continue;
    }
    totals.TotalHeatLow += n.HeatLow;
    totals.TotalHeatHigh += n.HeatHigh;
    totals.TotalDamageLow += n.DamageLow;
    totals.TotalDamageHigh += n.DamageHigh;
    CountSlots(session.FreeCrits, entry.Location, n.Crits, true);
    // A booster sets the jumping MP; each jump jet adds one.
    if (row.Equipment->Has(JumpBooster)) totals.JumpingMP = JumpBoosterMP(entry.EquipmentTableIndex, session.MechTonnage);
    if (row.Equipment->Has(JumpJet)) ++totals.JumpingMP;
  }
  totals.TargetingComputerTons = TargetingComputerSlots(directFireTons);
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

  // 1. Slots that belong to no location are counted in `used`, the others in the table.
  table.ResetUsed();
  int used = 0;
  // 2, 3. Endo Steel, XL engine.
  if (session.EndoSteel) used += EndoSteelSlots(innerSphere);
  if (session.XLEngine) {
    table.AddUsedAt(RowRT, XLEngineSlotsPerSideTorso(innerSphere));
    table.AddUsedAt(RowLT, XLEngineSlotsPerSideTorso(innerSphere));
  }
  // 4. MASC.
  MascStep(session);
  // 5, 6, 7. Triple Strength Myomer, heat sinks outside the engine, armour.
  if (session.TSM) used += kTsmSlots;
  used += totals.HeatSinkSlots;
  totals.ArmorTons = session.Armor.ArmorTons(clan);
  used += session.Armor.ArmorSlots(clan);
  // 8. The installed equipment.
  EquipmentPass(session);
  // 9. The weight, summed in floating point; Triple Strength Myomer weighs nothing.
  float total = totals.StructureWeight + totals.ArmorTons + totals.EngineWeight +
                static_cast<float>(totals.GyroAndCockpit) + static_cast<float>(totals.HeatSinkTons) +
                static_cast<float>(totals.MASCTons) + totals.EquipmentTons;
  if (IsLAM(session)) total += LamConversionTons(session.MechTonnage);
  totals.TotalTons = total;
  // 10. The arm actuators.
  table.AddUsedAt(RowRA, session.Actuators.RightCount());
  table.AddUsedAt(RowLA, session.Actuators.LeftCount());
  // 11. The slot totals.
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
  return AnyInstalledRow(session, IsCommandConsole);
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
  // The type's normalisations first (a four-legged design has no arm actuators, a Clan design no
  // Blazer or Glazed armour, the armour within its maxima), so that one evaluation weighs the
  // design as it opens.
  ApplyMechType(session, session.MechType);
  session.Changed = false;
  const bool keepsSlotRule = RefreshDesign(session, false);
  session.LastTargetingComputerTons = session.Totals.TargetingComputerTons;
  return keepsSlotRule;
}

}  // namespace torva
