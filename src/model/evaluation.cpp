#include "model/evaluation.h"

#include <algorithm>
#include <array>
#include <span>

#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/locations.h"

namespace torva {
namespace {

using SlotCounts = std::array<int, kCritRows>;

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

// The slots of an entry of c slots at a location value, the lanes of the slot table: a split
// placement puts f of them (the high byte, held to 0 .. c, since a damaged count would push one
// location below zero) in its first location and c - f in its second.
PassLanes SlotsAt(const LocationSlots& places, int location, int crits, bool splits) {
  const auto at = static_cast<std::size_t>(static_cast<std::uint8_t>(location & 0xFF));
  PassLanes lanes{};
  if (splits && places.Mask[at][0] & kSplitsMark) {
    const int first = std::clamp(Locations::CritsFirstLocation(location), 0, crits);
    if (places.First[at] >= 0) lanes[places.First[at]] = static_cast<std::uint16_t>(lanes[places.First[at]] + first);
    if (places.Second[at] >= 0)
      lanes[places.Second[at]] = static_cast<std::uint16_t>(lanes[places.Second[at]] + crits - first);
  } else if (places.Whole[at] >= 0) {
    lanes[places.Whole[at]] = static_cast<std::uint16_t>(crits);
  }
  return lanes;
}

// What the walk notes of the entries the plain addition cannot count.
struct UnusualEntries {
  std::array<std::int16_t, kEquipmentListSize> computerLocations;
  int computers = 0;
  int lastBooster = -1;  // position of the last jump booster, whose jumping MP the jets after it add to
  int boosterMP = 0;
};

// An entry marked unusual or split: its slots, and what it means besides.
[[gnu::noinline]] PassLanes UnusualSlots(const PassTable& table, const LocationSlots& places, int id, int location,
                                         int position, UnusualEntries& unusual) {
  const PassRow& row = table.Rows[static_cast<std::size_t>(id)];
  const std::int8_t what = table.Unusual[static_cast<std::size_t>(id)];
  if (what == kTargetingComputerRow) {
    unusual.computerLocations[static_cast<std::size_t>(unusual.computers++)] = static_cast<std::int16_t>(location);
    return PassLanes{};
  }
  if (what != kNotUnusual) {
    unusual.lastBooster = position;
    unusual.boosterMP = what;
  }
  return SlotsAt(places, location, row.Sums[LaneCrits], (row.Slots[0] & kSplitsMark) != 0);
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
  int firstOffered = -1;
  std::array<bool, kCritRows> offered{};
  for (int r = 0; r < kCritRows; ++r) {
    const FreeCritRow& row = session.FreeCrits.Rows[static_cast<std::size_t>(r)];
    if (row.Capacity - used[static_cast<std::size_t>(r)] < tons) continue;
    offered[static_cast<std::size_t>(r)] = true;
    offers.Codes[static_cast<std::size_t>(offers.Count++)] = row.Code;
    if (firstOffered < 0) firstOffered = r;
  }
  if (firstOffered < 0) {
    session.MASC = false;
    totals.MASCTons = 0;
    return;
  }
  // The chosen location stays when it is offered; otherwise the first offered one is chosen.
  int chosen = FreeCritTable::RowOf(session.MASCLocation.view());
  if (chosen < 0 || !offered[static_cast<std::size_t>(chosen)]) chosen = firstOffered;
  session.MASCLocation = session.FreeCrits.Rows[static_cast<std::size_t>(chosen)].Code;
  used[static_cast<std::size_t>(chosen)] += tons;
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
  UnusualEntries unusual;

  int count = 0;
  for (; count < kEquipmentListSize; ++count) {
    const EquipmentInLocation3 entry = entries[static_cast<std::size_t>(count)];
    const auto id = static_cast<std::uint16_t>(entry.EquipmentTableIndex);
    if (id >= kCatalogIds) {
      if (entry.EquipmentTableIndex == kEmptyEntry) break;
      continue;  // a foreign id adds nothing
    }
    const PassRow& row = table.Rows[id];
    PassLanes here = row.Slots & places.Mask[static_cast<std::uint8_t>(entry.Location & 0xFF)];
    if (here[0] & kMarks) [[unlikely]]
      here = UnusualSlots(table, places, id, entry.Location, count, unusual);
    sums += row.Sums;
    slots += here;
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
  for (int r = 0; r < kCritRows; ++r) used[static_cast<std::size_t>(r)] += slots[r];
  const int size = TargetingComputerSlots(TonsOfQuarters(sums[LaneDirectFireQuarterTons]));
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
      const PassLanes lanes = SlotsAt(places, unusual.computerLocations[static_cast<std::size_t>(i)], size, true);
      for (int r = 0; r < kCritRows; ++r) used[static_cast<std::size_t>(r)] += lanes[r];
    }
  }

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
    usedAt[RowRT] += perSide;
    usedAt[RowLT] += perSide;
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

  usedAt[RowRA] += session.Actuators.RightCount();
  usedAt[RowLA] += session.Actuators.LeftCount();

  // The table holds 16-bit counts, as it always has.
  for (std::size_t r = 0; r < kCritRows; ++r) {
    table.Rows[r].Used = static_cast<std::int16_t>(usedAt[r]);
    used += table.Rows[r].Used;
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
  Evaluate(session);
  UpdateTargetingComputer(session);
  session.Changed = false;
  ApplyMechType(session, session.MechType);
  return RefreshDesign(session, false);
}

}  // namespace torva
