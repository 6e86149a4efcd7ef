/*
 * Answers where an item may go in layers: PlacementRefusal judges the row against a location
 * alone, HandRefusal adds the state of the arm, and LocationsForEquipment adds the room left,
 * walking kOfferOrder so that the names come out in the box's order. Free slots are read from
 * session.FreeCrits and never changed here, so that table must be current before a call. Jump gear
 * is counted afresh from the installed entries for each question. The functions on split shares
 * are plain arithmetic and look at no design.
 */
#include "model/placement_rules.h"

#include "catalog/number_rules.h"
#include "model/free_crit_table.h"
#include "model/hand_weapon.h"
#include "model/installed_rows.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

// Relies on the single forward-facing locations standing together in the location table, from LocH
// to LocLT.
bool PlainLocation(int index) { return index >= LocH && index <= LocLT; }

// The six splits across adjacent locations that a splittable weapon may take.
bool AdjacentSplit(int index) {
  return index == LocRART || index == LocRLRT || index == LocLALT || index == LocLLLT || index == LocRTCT ||
         index == LocLTCT;
}

// The location box's list, in its order: the single locations, then the splits.
constexpr int kOfferOrder[] = {LocRA,  LocLA,   LocH,    LocRL,   LocLL,   LocRT,   LocLT,
                               LocCT,  LocRART, LocRLRT, LocLALT, LocLLLT, LocRTCT, LocLTCT};

}  // namespace

const char* PlacementRefusal(const EquipmentTableEntry& row, int index, bool fourLegged) {
  // The first rule that applies decides. Hand-held and torso-only rows are settled before the rear
  // and split tests, so their other flags no longer count.
  if (row.Has(HandHeld | Mace)) return index == LocRA || index == LocLA ? nullptr : "goes only into an arm";
  if (row.Has(TorsoOnly))
    return index == LocRT || index == LocLT || index == LocCT ? nullptr : "goes only into a torso";
  if (LocLookup.RearFiring(index)) return row.Has(Energy | Ballistic | Missile) ? nullptr : "cannot face the rear";
  if (LocLookup.SplitLocation(index)) {
    // The equipment dialog places these two itself, across the locations they need.
    if (IsCommandConsole(row) && index == LocHCT) return nullptr;
    if (row.Has(JumpBooster) && index == LocRLLL) return nullptr;
    return row.Has(Splittable) && AdjacentSplit(index) ? nullptr : "cannot be split across these locations";
  }
  if (!PlainLocation(index)) return "cannot go there";
  if (row.Has(JumpJet) && index == LocH) return "cannot go into the head";
  // The arms of a four-legged design are its front legs, where jump jets may go.
  if (row.Has(JumpJet) && !fourLegged && (index == LocRA || index == LocLA))
    return "goes into an arm only on a four-legged design";
  return nullptr;
}

bool AmmoMayStandAt(int index) { return PlainLocation(index); }

const char* HandRefusal(std::string_view arm, int position, const MechEditSession& session) {
  const bool right = arm == "RA";
  // One such weapon per arm, and only in an arm whose hand is there to hold it.
  if (!(right ? session.Actuators.RightHand : session.Actuators.LeftHand)) return "needs the hand actuator";
  const int held = FindHandWeapon(arm, session);
  // An installed weapon asked about at its own position does not count against itself; with
  // position -1 whatever is found refuses, since found positions start at 0.
  if (held >= 0 && held != position) return "the arm holds one already";
  return nullptr;
}

OfferedLocations LocationsForEquipment(const EquipmentTableEntry& row, const MechEditSession& session) {
  // The slot count comes from the row as resolved for this session, while the placement flags are
  // read from the table row itself.
  const int slots = LeadingNumber(ResolveForSession(row, session).Crits.view());
  const FreeCritTable& crits = session.FreeCrits;
  const bool handHeld = row.Has(HandHeld | Mace);
  OfferedLocations offered;
  for (const int index : kOfferOrder) {
    if (PlacementRefusal(row, index, IsFourLegged(session)) != nullptr) continue;
    const std::string_view name = LocLookup.NameFromIndex(index);
    // HandRefusal takes every name but "RA" for the left arm; that holds here because
    // PlacementRefusal has already limited such rows to the two arms.
    if (handHeld && HandRefusal(name, -1, session) != nullptr) continue;
    // A split needs only the sum: 3 free slots in one location and 4 in the other take a 7-slot
    // weapon.
    const bool fits = LocLookup.SplitLocation(index)
                          ? crits.FreeIn(SplitFirstName(name)) + crits.FreeIn(SplitSecondName(name)) >= slots
                          : crits.FreeIn(name) >= slots;
    // Names has 14 places, as many as kOfferOrder has entries; a longer order needs a larger
    // array.
    if (fits) offered.Names[static_cast<std::size_t>(offered.Count++)] = name;
  }
  return offered;
}

OfferedLocations LocationsForAmmo(const AmmoTableEntry& lot, const MechEditSession& session) {
  const int slots = LeadingNumber(lot.Crits.view());
  OfferedLocations offered;
  for (const int index : kOfferOrder) {
    const std::string_view name = LocLookup.NameFromIndex(index);
    if (AmmoMayStandAt(index) && session.FreeCrits.FreeIn(name) >= slots)
      offered.Names[static_cast<std::size_t>(offered.Count++)] = name;
  }
  return offered;
}

bool MayFireToRear(const EquipmentTableEntry& row, std::string_view location) {
  // The rear-facing name of the location, where there is one ("RT" -> "RT(R)").
  for (int index = 0; index < kLocationCount; ++index) {
    if (!LocLookup.RearFiring(index) || WithoutRearMark(LocLookup.NameFromIndex(index)) != location) continue;
    // The leg count passed does not matter: for a rear location PlacementRefusal returns before it
    // looks at it.
    return PlacementRefusal(row, index, false) == nullptr;
  }
  return false;
}

PlacementWithoutAsking PlacedWithoutAsking(const EquipmentTableEntry& row, const MechEditSession& session) {
  const FreeCritTable& crits = session.FreeCrits;
  // Here each location must hold its own share, unlike the summed test of the location box: two
  // free slots in one and none in the other fail a 1 and 1 placement.
  const auto fits = [&crits](int first, int second, std::string_view location) {
    const std::string_view name = LocLookup.NameFromIndex(LocLookup.IndexFromName(location));
    return crits.FreeIn(SplitFirstName(name)) >= first && crits.FreeIn(SplitSecondName(name)) >= second;
  };
  if (IsCommandConsole(row)) {
    if (!fits(1, 1, "H/CT")) return {true, {}, 0};
    return {true, "H/CT", 1};
  }
  if (row.Has(JumpBooster)) {
    const int perLeg = row.Id == kJumpBoosterClass2 ? 2 : 1;
    if (!MayAddJumpBoosters(session) || !fits(perLeg, perLeg, "RL/LL")) return {true, {}, 0};
    return {true, "RL/LL", perLeg};
  }
  return {};
}

JumpGear CountJumpGear(const MechEditSession& session) {
  JumpGear gear;
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    // The first empty entry ends the list, so the entries in use must stand without gaps; one
    // after a gap would not be counted.
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    const InstalledRow& row = InstalledRowOf(entry.EquipmentTableIndex);
    // Equipment is read only for rows of this kind, so this test must come before the flags are
    // looked at.
    if (row.Kind != IdKind::Equipment) continue;
    if (row.Equipment->Has(JumpJet)) ++gear.JumpJets;
    if (row.Equipment->Has(JumpBooster)) ++gear.Boosters;
  }
  return gear;
}

bool MayAddJumpJet(const MechEditSession& session) {
  const JumpGear gear = CountJumpGear(session);
  // The count is taken before the new jet is added, hence the strict comparison: at walking MP 4,
  // three jets allow a fourth and four allow no more.
  return gear.Boosters == 0 && gear.JumpJets < session.WalkingMP;
}

bool MayAddJumpBoosters(const MechEditSession& session) {
  const JumpGear gear = CountJumpGear(session);
  return gear.Boosters == 0 && gear.JumpJets == 0;
}

// For 5 slots, 3 free in the first location give 3 and 2, 5 free give 4 and 1, and none free gives
// 0 and 5. Room in the second location is not tested here.
SplitShares StartingSplit(int freeFirst, int totalSlots) {
  if (freeFirst < totalSlots) return {freeFirst, totalSlots - freeFirst};
  return {totalSlots - 1, 1};
}

// A move that is not possible returns the shares unchanged. With 3 free in the second, 3 and 2
// becomes 2 and 3, and a further call changes nothing.
SplitShares MoveSlotToSecond(SplitShares shares, int freeSecond) {
  if (shares.Second < freeSecond && shares.First > 1) return {shares.First - 1, shares.Second + 1};
  return shares;
}

SplitShares MoveSlotToFirst(SplitShares shares, int freeFirst) {
  if (shares.First < freeFirst && shares.Second > 1) return {shares.First + 1, shares.Second - 1};
  return shares;
}

// For 5 slots this accepts 0 to 4; for a total of 0 it accepts nothing.
bool SplitCountAccepted(int slotsInFirst, int totalSlots) { return slotsInFirst >= 0 && slotsInFirst < totalSlots; }

}  // namespace torva
