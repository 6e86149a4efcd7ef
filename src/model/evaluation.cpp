#include "model/evaluation.h"

#include <algorithm>
#include <array>
#include <bit>

#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/locations.h"

namespace torva {
namespace {

// The slots counted in each row of the slot table, as 16-bit lanes (the table's own width).
using SlotCounts = PassLanes;

// n slots in one row, built in registers (a lane written through memory and read back as a whole
// waits for the store).
SlotCounts InRow(int row, int n) {
  constexpr PassLanes kRows = {0, 1, 2, 3, 4, 5, 6, 7};
  return reinterpret_cast<PassLanes>(kRows == static_cast<std::uint16_t>(row)) & static_cast<std::uint16_t>(n);
}

// Where a location value's low byte puts an entry's slots. Mask keeps the lane of the row its first
// two characters name (all slots of an unsplit placement, and ammunition, which never splits) and
// carries the marks of installed_rows.h in lane 0; a split location also names the rows of its two
// halves. Names without a row add nothing there.
struct LocationSlots {
  std::array<PassLanes, 256> Mask{};
  std::array<std::int8_t, 256> Whole{}, First{}, Second{};

  LocationSlots() {
    Whole.fill(-1);
    First.fill(-1);
    Second.fill(-1);
    for (PassLanes& mask : Mask) mask[0] = kUnusualMark;
    for (int index = 0; index < kLocationCount; ++index) {
      const auto at = static_cast<std::size_t>(index);
      const std::string_view name = LocLookup.NameFromIndex(index);
      Whole[at] = static_cast<std::int8_t>(FreeCritTable::RowOf(SlotCode(name)));
      if (Whole[at] >= 0) Mask[at][Whole[at]] |= kSlotFigureMask;
      if (LocLookup.SplitLocation(index)) {
        Mask[at][0] |= kSplitsMark;
        First[at] = static_cast<std::int8_t>(FreeCritTable::RowOf(SplitFirstName(name)));
        Second[at] = static_cast<std::int8_t>(FreeCritTable::RowOf(SplitSecondName(name)));
      }
    }
  }
};

const LocationSlots& SlotPlaces() {
  static const LocationSlots places;
  return places;
}

// Adds the slots of an entry of c slots at a location value to the rows of the slot table: a split
// placement puts f of them (the high byte, held to 0 .. c, since a damaged count would push one
// location below zero) in its first location and c - f in its second.
void CountSlotsAt(const LocationSlots& places, int location, int crits, bool splits, SlotCounts& counts) {
  const auto at = static_cast<std::size_t>(static_cast<std::uint8_t>(location & 0xFF));
  const auto add = [&counts](int row, int n) {
    if (row >= 0) counts[row] = static_cast<std::uint16_t>(counts[row] + n);
  };
  if (splits && places.Mask[at][0] & kSplitsMark) {
    const int first = std::clamp(Locations::CritsFirstLocation(location), 0, crits);
    add(places.First[at], first);
    add(places.Second[at], crits - first);
  } else {
    add(places.Whole[at], crits);
  }
}

// What the walk notes of the entries the plain addition cannot count.
struct UnusualEntries {
  std::array<std::int16_t, kEquipmentListSize> computerLocations;
  int computers = 0;
  int lastBooster = -1;  // position of the last jump booster, whose jumping MP the jets after it add to
  int boosterMP = 0;
  SlotCounts slots{};
};

// An entry marked unusual or split: its slots, and what it means besides.
void CountUnusual(const PassTable& table, const LocationSlots& places, int id, int location, int position,
                  UnusualEntries& unusual) {
  const PassRow& row = table.Rows[static_cast<std::size_t>(id)];
  const std::int8_t what = table.Unusual[static_cast<std::size_t>(id)];
  if (what == kTargetingComputerRow) {
    unusual.computerLocations[static_cast<std::size_t>(unusual.computers++)] = static_cast<std::int16_t>(location);
    return;
  }
  if (what != kNotUnusual) {
    unusual.lastBooster = position;
    unusual.boosterMP = what;
  }
  CountSlotsAt(places, location, row.Sums[LaneCrits], (row.Slots[0] & kSplitsMark) != 0, unusual.slots);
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

// Step 4. The MASC's locations are offered by the slots counted so far (the XL engine's only).
void MascStep(MechEditSession& session, SlotCounts& used) {
  DesignTotals& totals = session.Totals;
  totals.MASCOffers = {};
  if (!session.MASC) {
    totals.MASCTons = 0;
    return;
  }
  const int tons = MascTons(session.MechTonnage, IsInnerSphere(session));
  totals.MASCTons = tons;
  LocationCodeList& offers = totals.MASCOffers;
  int count = 0;
  unsigned offered = 0;  // a bit per row
  for (int r = 0; r < kCritRows; ++r) {
    const FreeCritRow& row = session.FreeCrits.Rows[static_cast<std::size_t>(r)];
    if (row.Capacity - used[r] < tons) continue;
    offered |= 1u << r;
    offers.Codes[static_cast<std::size_t>(count++)] = row.Code;
  }
  offers.Count = count;
  if (offered == 0) {
    session.MASC = false;
    totals.MASCTons = 0;
    return;
  }
  // The chosen location stays when it is offered; otherwise the first offered one is chosen.
  int chosen = FreeCritTable::RowOf(session.MASCLocation.view());
  if (chosen < 0 || (offered & (1u << chosen)) == 0) chosen = std::countr_zero(offered);
  session.MASCLocation = session.FreeCrits.Rows[static_cast<std::size_t>(chosen)].Code;
  used += InRow(chosen, tons);
}

// One walk over IE, adding each entry's sums and slots as vectors. Entries the plain addition cannot
// count (split placements, the targeting computer, jump boosters) are marked in their row and
// location and counted on their own; the targeting computer's size needs the tons of all
// direct-fire weapons, so its entries are counted after the walk. Tons are summed in quarters
// (installed_rows.h), which gives the float sums of the list order exactly.
void EquipmentPass(MechEditSession& session, SlotCounts& used) {
  DesignTotals& totals = session.Totals;
  const PassTable& table = PassTableAt(session.MechTonnage);
  const LocationSlots& places = SlotPlaces();
  const std::array<EquipmentInLocation3, kEquipmentListSize>& entries = session.IE.EIL;
  PassLanes sums{}, slots{};
  std::array<std::int8_t, kEquipmentListSize> unusualAt;
  int unusualCount = 0;

  int count = 0;
#pragma GCC unroll 4
  for (; count < kEquipmentListSize; ++count) {
    const EquipmentInLocation3 entry = entries[static_cast<std::size_t>(count)];
    const auto id = static_cast<std::uint16_t>(entry.EquipmentTableIndex);
    if (id >= kCatalogIds) [[unlikely]] {
      if (entry.EquipmentTableIndex == kEmptyEntry) break;
      continue;  // a foreign id adds nothing
    }
    const PassRow* const row = table.Rows.data() + id;
    const PassLanes here = row->Slots & places.Mask[static_cast<std::uint8_t>(entry.Location)];
    // Added all the same, taken out again and counted after the walk, so that the sums stay in
    // registers.
    if (here[0] & kMarks) [[unlikely]]
      unusualAt[static_cast<std::size_t>(unusualCount++)] = static_cast<std::int8_t>(count);
    sums += row->Sums;
    slots += here;
  }

  UnusualEntries unusual;
  for (int u = 0; u < unusualCount; ++u) {
    const int at = unusualAt[static_cast<std::size_t>(u)];
    const EquipmentInLocation3& entry = entries[static_cast<std::size_t>(at)];
    slots -= table.Rows[static_cast<std::uint16_t>(entry.EquipmentTableIndex)].Slots &
             places.Mask[static_cast<std::uint8_t>(entry.Location & 0xFF)];
    CountUnusual(table, places, entry.EquipmentTableIndex, entry.Location, at, unusual);
  }

  int jumping = sums[LaneJumpJets];
  if (unusual.lastBooster >= 0) {
    // A booster sets the jumping MP; the jets from it on add one each.
    jumping = unusual.boosterMP;
    for (int i = unusual.lastBooster; i < count; ++i) {
      const auto id = static_cast<std::uint16_t>(entries[static_cast<std::size_t>(i)].EquipmentTableIndex);
      if (id < kCatalogIds) jumping += table.Rows[id].Sums[LaneJumpJets];
    }
  }

  int heatLow = sums[LaneHeatLow], heatHigh = sums[LaneHeatHigh];
  int damageLow = sums[LaneDamageLow], damageHigh = sums[LaneDamageHigh];
  int crits = sums[LaneCrits], quarterTons = sums[LaneQuarterTons];
  const int size = TargetingComputerSlotsOfQuarters(sums[LaneDirectFireQuarterTons]);
  totals.TargetingComputerTons = size;
  if (unusual.computers > 0) {
    const PassLanes computer = TargetingComputerSums();
    for (int i = 0; i < unusual.computers; ++i) {
      heatLow += computer[LaneHeatLow];
      heatHigh += computer[LaneHeatHigh];
      damageLow += computer[LaneDamageLow];
      damageHigh += computer[LaneDamageHigh];
      quarterTons += 4 * size;  // whole tons
      crits += size;
      CountSlotsAt(places, unusual.computerLocations[static_cast<std::size_t>(i)], size, true, unusual.slots);
    }
  }

  used += slots + unusual.slots;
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

  // The slots of each row of the slot table, counted from zero and stored at the end.
  SlotCounts usedAt{};
  int used = 0;
  if (session.EndoSteel) used += EndoSteelSlots(innerSphere);
  if (session.XLEngine) {
    const int perSide = XLEngineSlotsPerSideTorso(innerSphere);
    usedAt += InRow(RowRT, perSide) + InRow(RowLT, perSide);
  }
  MascStep(session, usedAt);
  if (session.TSM) used += kTsmSlots;
  used += totals.HeatSinkSlots;
  totals.ArmorTons = session.Armor.ArmorTons(clan);
  used += session.Armor.ArmorSlots(clan);

  EquipmentPass(session, usedAt);

  float total = totals.StructureWeight + totals.ArmorTons + totals.EngineWeight +
                static_cast<float>(totals.GyroAndCockpit) + static_cast<float>(totals.HeatSinkTons) +
                static_cast<float>(totals.MASCTons) + totals.EquipmentTons;
  if (IsLAM(session)) total += LamConversionTons(session.MechTonnage);
  totals.TotalTons = total;

  usedAt += InRow(RowRA, session.Actuators.RightCount()) + InRow(RowLA, session.Actuators.LeftCount());

  // The table holds 16-bit counts, as it always has.
  for (int r = 0; r < kCritRows; ++r) {
    table.Rows[static_cast<std::size_t>(r)].Used = static_cast<std::int16_t>(usedAt[r]);
    used += table.Rows[static_cast<std::size_t>(r)].Used;
  }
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
  // The type's normalisations first (a four-legged design has no arm actuators, a Clan design no
  // Blazer or Glazed armour, the armour within its maxima), so that one evaluation weighs the
  // design as it opens.
  ApplyMechType(session, session.MechType);
  session.LastTargetingComputerTons = TargetingComputerSize(session);
  session.Changed = false;
  return RefreshDesign(session, false);
}

}  // namespace torva
