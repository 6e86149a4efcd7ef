#pragma once
// Random designs of each kind a mech file holds, for the property tests of export and import:
// legal ones as the editor could leave them, ones the desktop program saves but whose record
// sheet it refuses (double heat sinks that cannot be placed whole), and ones the converter made
// of an old record (marker 3, split placements with no slots counted in the first location).

#include <random>
#include <string>
#include <vector>

#include "../support/design_builder.h"
#include "catalog/catalog.h"
#include "converter/record_conversion.h"
#include "rules/record_check.h"
#include "files/design_record.h"
#include "files/mech_record_v1.h"
#include "model/locations.h"

namespace torva::testing {

// A random legal design as the editor could leave it: options its level offers, items from the
// rows it is offered at locations the location box offers, added while the rules allow, and empty
// entries that still hold the locations of items removed earlier.
inline MECH_INFO_STRUCT_3 RandomLegalRecord(std::mt19937& random, RecordChecker& checker) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int type = pick(kMechTypes);
  const int maxTonnage = IsLAMType(type) ? 55 : 100;
  const int tonnage = 10 + 5 * pick((maxTonnage - 10) / 5 + 1);
  const int walking = 1 + pick(std::min(8, 400 / tonnage));
  auto s = NewDesign("Random " + std::to_string(random() % 100000), type, tonnage, walking, 10 + pick(8));
  s->RulesLevel = static_cast<std::uint8_t>(IsInnerSphereType(type) ? 1 + pick(3) : 2 + pick(2));
  if (s->RulesLevel >= 2) {
    s->XLEngine = pick(3) == 0;
    s->EndoSteel = pick(3) == 0;
    s->DoubleHeatSinks = pick(3) == 0;
    if (pick(4) == 0) {
      s->MASC = true;
      s->MASCLocation = MakeLocationCode(pick(2) == 0 ? "RT" : "LT");
    } else if (IsInnerSphereType(type) && pick(4) == 0) {
      s->TSM = true;
    }
    s->Armor.SetKind(pick(IsInnerSphereType(type) && s->RulesLevel == 3 ? 4 : 2));
  }
  if (!IsFourLeggedType(type) && pick(3) == 0) s->Actuators.RightHand = false;
  s->Armor.SetMaximum(s->Frame());
  s->Armor.RLLeg = static_cast<std::int16_t>(s->Armor.RLLeg / (1 + pick(4)));
  s->Armor.RLArm = static_cast<std::int16_t>(s->Armor.RLArm / (1 + pick(4)));

  const auto legal = [&] {
    Settle(*s);
    RecordVerdict verdict;
    checker.Check(BuildRecord(*s), verdict);
    return verdict.Legal();
  };
  if (!legal()) s->Armor = ArmorAllocation{};
  if (!legal()) return {};
  const std::vector<int> rows = RowsForDesign(DesignFactsOf(*s));
  static constexpr const char* kPlaces[] = {"H", "RA", "LA", "RL", "LL", "RT", "CT", "LT", "RT(R)", "LT(R)", "CT(R)",
                                            "RA/RT", "LT/CT", "RL/LL", "H/CT"};
  for (int attempt = 0; attempt < 40 && s->IE.LocationsAvailable(); ++attempt) {
    const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(rows[static_cast<std::size_t>(pick(static_cast<int>(rows.size())))])];
    int id = row.Id;
    if (row.AmmoType != 0 && pick(2) == 0) {
      const auto lots = AmmoChoices(row, DesignFactsOf(*s));
      if (!lots.empty()) id = AmmoTable[static_cast<std::size_t>(lots[0])].Id;
    }
    const std::string_view place = kPlaces[pick(std::size(kPlaces))];
    const int crits = ClassifyId(id) == IdKind::Equipment ? ResolveNumbersForDesign(row, DesignFactsOf(*s)).Crits : 1;
    const int first = LocLookup.SplitLocation(LocLookup.IndexFromName(place)) ? 1 + pick(std::max(1, crits - 1)) : 0;
    const EquipmentList before = s->IE;
    s->IE.Insert(id, place, first << 8);
    if (!legal()) s->IE = before;
  }
  // The editor empties entries by their id alone.
  for (int pos = s->IE.UsedCount(); pos < kEquipmentListSize; ++pos)
    if (pick(5) == 0) s->IE.EIL[static_cast<std::size_t>(pos)].Location = static_cast<std::int16_t>(pick(23));
  Settle(*s);
  return BuildRecord(*s);
}

// A random design whose one problem is that its double heat sinks cannot be placed whole on the
// record sheet: a legal one with double heat sinks, given more sinks until placing them fails.
// An empty name when this design got heavy or full first.
inline MECH_INFO_STRUCT_3 RandomUnprintableRecord(std::mt19937& random, RecordChecker& checker) {
  MECH_INFO_STRUCT_3 record = RandomLegalRecord(random, checker);
  if (record.MechName.view().empty() || record.RulesLevel() < 2) return {};
  record.MechFlags |= MF_DOUBLE_HEAT_SINKS;
  RecordVerdict verdict;
  for (int sinks = record.NumHeatSinks; sinks <= 40; ++sinks) {
    record.NumHeatSinks = static_cast<std::uint8_t>(sinks);
    checker.Check(record, verdict);
    if (!verdict.Legal()) return verdict.Storable() ? record : MECH_INFO_STRUCT_3{};
  }
  return {};
}

// The record the converter makes of the old record of a legal design: the same fields, the list
// with location names as text (so split placements lose their first counts), a flag word of the
// old layout with whatever its rules-level bits held.
inline MECH_INFO_STRUCT_3 ConvertedRecord(const MECH_INFO_STRUCT_3& record, std::mt19937& random) {
  MECH_INFO_STRUCT_1 old;
  static_cast<RecordDesignFields&>(old) = record;
  old.MechFlags = static_cast<std::uint16_t>((record.MechFlags & ~(MF_RIGHT_UPPER_ARM | MF_RIGHT_LOWER_ARM |
                                                                   MF_RIGHT_HAND | MF_RULES_LEVEL)) |
                                             ((random() % 4) << kRulesLevelShift));
  for (int pos = 0; pos < record.IE.UsedCount(); ++pos) {
    const EquipmentInLocation3& entry = record.IE.EIL[static_cast<std::size_t>(pos)];
    old.IE.EIL[static_cast<std::size_t>(pos)].EquipmentTableIndex = entry.EquipmentTableIndex;
    old.IE.EIL[static_cast<std::size_t>(pos)].Location = FixedText<6>(std::string(LocLookup.NameFromIndex(entry.Location)).c_str());
  }
  return ConvertRecord(old);
}

}  // namespace torva::testing
