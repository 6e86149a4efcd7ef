#pragma once
// Where an item may go when it is added or moved: the body locations it fits in under the
// construction rules (hand-held weapons and maces in an arm with a hand, torso-only rows in the
// torso, jump jets by leg count, splittable rows also across two adjacent locations), where a
// weapon may fire to the rear, and how a split placement starts and moves. The free slots tested
// are those the design's last evaluation left in FreeCrits.

#include <array>
#include <string_view>

namespace torva {

struct EquipmentTableEntry;
struct AmmoTableEntry;
struct MechEditSession;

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

}  // namespace torva
