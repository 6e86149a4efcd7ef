#pragma once
// Where an item may stand, the one home of the placement rule: which locations a row may ever be
// placed at (hand-held weapons and maces in an arm, torso-only rows in the torso, weapons alone
// facing the rear, jump jets by leg count and never in the head, splittable rows also across two
// adjacent locations, the command console and the jump boosters across the locations the
// equipment dialog gives them), what the location box offers (those of them with room, in its
// order), and how a split placement starts and moves. The free slots tested are those the
// design's last evaluation left in FreeCrits. Whether a whole design keeps the rules is
// rules/design_problems.h's, which asks this file about each entry.

#include <array>
#include <string_view>

namespace torva {

struct EquipmentTableEntry;
struct AmmoTableEntry;
struct MechEditSession;

// Why the equipment row may not stand at the location (an index of the location table) on a
// design with or without four legs, whatever the room there; nullptr when it may. The hand a
// hand-held weapon needs is HandRefusal's.
const char* PlacementRefusal(const EquipmentTableEntry& row, int locationIndex, bool fourLegged);
// Ammunition goes into one location, facing forward.
bool AmmoMayStandAt(int locationIndex);

// Why a hand-held weapon or mace may not go into the arm ("RA" or "LA") of the design as it
// stands: its hand actuator is missing, or the arm holds such a weapon already at another place
// of IE than `position` (-1 for a weapon being added). nullptr when it may.
const char* HandRefusal(std::string_view arm, int position, const MechEditSession& session);

// The placement the equipment dialog gives a row itself, without the location box: the command
// console one slot in the head and the rest in the centre torso, jump boosters one slot (class 1)
// or two (class 2) in each leg. Location is empty when the row is one of these but may not be
// added now (no room, or boosters beside jump jets or other boosters).
struct PlacementWithoutAsking {
  bool Applies = false;  // the row is placed so, and never through the location box
  std::string_view Location;
  int SlotsInFirst = 0;
};
PlacementWithoutAsking PlacedWithoutAsking(const EquipmentTableEntry& row, const MechEditSession& session);

// The jump rules: the jump jets give at most the walking MP, one set of jump boosters at the most,
// and boosters exclude jump jets.
struct JumpGear {
  int JumpJets = 0;
  int Boosters = 0;
};
JumpGear CountJumpGear(const MechEditSession& session);
bool MayAddJumpJet(const MechEditSession& session);
bool MayAddJumpBoosters(const MechEditSession& session);

// The names offered, in the order the location box lists them (at most 8 single and 6 split).
struct OfferedLocations {
  std::array<std::string_view, 14> Names{};
  int Count = 0;

  const std::string_view* begin() const { return Names.data(); }
  const std::string_view* end() const { return Names.data() + Count; }
  bool Empty() const { return Count == 0; }
};

OfferedLocations LocationsForEquipment(const EquipmentTableEntry& row, const MechEditSession& session);
// One lot of ammunition takes the lot's Crits in one location.
OfferedLocations LocationsForAmmo(const AmmoTableEntry& lot, const MechEditSession& session);

// A weapon (energy, ballistic or missile) may fire to the rear from a torso or leg location.
bool MayFireToRear(const EquipmentTableEntry& row, std::string_view location);

// How a split placement divides a weapon's slots between its two locations; First and Second
// are the slots in the first- and second-named location.
struct SplitShares {
  int First = 0;
  int Second = 0;
  friend bool operator==(const SplitShares&, const SplitShares&) = default;
};
// The first location takes what it has room for, or all but one slot when it has room for all.
SplitShares StartingSplit(int freeFirst, int totalSlots);
// One slot from the first location to the second (the right arrow), or back (the left arrow):
// each location keeps at least one slot and takes no more than it has free.
SplitShares MoveSlotToSecond(SplitShares shares, int freeSecond);
SplitShares MoveSlotToFirst(SplitShares shares, int freeFirst);
// Whether a split placement's count of slots in its first location is one the rules accept for an
// item of `totalSlots`: the second location keeps at least one slot, and the first may hold none
// (the split box starts there when the first location is full, and the old-file converter writes
// every split placement so).
bool SplitCountAccepted(int slotsInFirst, int totalSlots);

}  // namespace torva
