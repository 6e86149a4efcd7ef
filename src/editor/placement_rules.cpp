/*
 * Works out which body locations can take an item and how a weapon's slots divide between two of
 * them. The two location functions read the slots needed and let an Offer test codes against the
 * free-slot table, so the order of the calls is the order of the list. The session is only read,
 * and the split functions are plain arithmetic.
 */
#include "editor/placement_rules.h"

#include "catalog/number_rules.h"
#include "editor/hand_weapon.h"
#include "model/free_crit_table.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

class Offer {
 public:
  explicit Offer(const FreeCritTable& crits, int slots) : crits_(crits), slots_(slots) {}

  bool Fits(std::string_view code) const { return crits_.FreeIn(code) >= slots_; }
  void IfFits(std::string_view code) {
    if (Fits(code)) Add(code);
  }
  // No bound is checked here. The fullest offer, eight single and six split names, just fills the
  // 14 places, so a further location needs a larger array.
  void Add(std::string_view name) { offered_.Names[static_cast<std::size_t>(offered_.Count++)] = name; }
  // A split name when its two locations together have room.
  void IfSplitFits(std::string_view name, std::string_view first, std::string_view second) {
    if (crits_.FreeIn(first) + crits_.FreeIn(second) >= slots_) Add(name);
  }
  // The names are views of string literals, so the copy the callers return stays valid once the
  // Offer is gone.
  const OfferedLocations& Result() const { return offered_; }

 private:
  const FreeCritTable& crits_;
  int slots_;
  OfferedLocations offered_;
};

struct SplitName {
  std::string_view Name, First, Second;
};
constexpr SplitName kSplitNames[] = {
    {"RA/RT", "RA", "RT"}, {"RL/RT", "RL", "RT"}, {"LA/LT", "LA", "LT"},
    {"LL/LT", "LL", "LT"}, {"RT/CT", "RT", "CT"}, {"LT/CT", "LT", "CT"},
};

}  // namespace

OfferedLocations LocationsForEquipment(const EquipmentTableEntry& row, const MechEditSession& session) {
  const int slots = LeadingNumber(ResolveForSession(row, session).Crits.view());
  Offer offer(session.FreeCrits, slots);
  if (row.Has(HandHeld | Mace)) {
    // One such weapon per arm, and only in an arm whose hand is there to hold it.
    if (offer.Fits("RA") && FindHandWeapon("RA", session) < 0 && session.Actuators.RightHand) offer.Add("RA");
    if (offer.Fits("LA") && FindHandWeapon("LA", session) < 0 && session.Actuators.LeftHand) offer.Add("LA");
    return offer.Result();
  }
  if (row.Has(TorsoOnly)) {
    for (std::string_view code : {"RT", "LT", "CT"}) offer.IfFits(code);
    // Returning here also keeps split names from a torso-only row, even a splittable one.
    return offer.Result();
  }
  const bool jumpJet = row.Has(JumpJet);
  // The arms of a four-legged design are its front legs, where jump jets may go.
  if (!jumpJet || IsFourLegged(session)) {
    offer.IfFits("RA");
    offer.IfFits("LA");
  }
  if (!jumpJet) offer.IfFits("H");
  for (std::string_view code : {"RL", "LL", "RT", "LT", "CT"}) offer.IfFits(code);
  if (row.Has(Splittable))
    for (const SplitName& split : kSplitNames) offer.IfSplitFits(split.Name, split.First, split.Second);
  return offer.Result();
}

OfferedLocations LocationsForAmmo(const AmmoTableEntry& lot, const MechEditSession& session) {
  Offer offer(session.FreeCrits, LeadingNumber(lot.Crits.view()));
  for (std::string_view code : {"RA", "LA", "H", "RL", "LL", "RT", "LT", "CT"}) offer.IfFits(code);
  return offer.Result();
}

bool MayFireToRear(const EquipmentTableEntry& row, std::string_view location) {
  if (!row.Has(Energy | Ballistic | Missile)) return false;
  for (std::string_view code : {"RT", "LT", "CT", "RL", "LL"})
    if (location == code) return true;
  return false;
}

// Eight slots with 5 free in the first location start as 5 and 3; with 8 or more free they start
// as 7 and 1, so that the second is not left empty.
SplitShares StartingSplit(int freeFirst, int totalSlots) {
  if (freeFirst < totalSlots) return {freeFirst, totalSlots - freeFirst};
  return {totalSlots - 1, 1};
}

// From 5 and 3 with 4 free in the second, one move gives 4 and 4; the next changes nothing,
// because 4 < 4 fails. The total stays the same.
SplitShares MoveSlotToSecond(SplitShares shares, int freeSecond) {
  if (shares.Second < freeSecond && shares.First > 1) return {shares.First - 1, shares.Second + 1};
  return shares;
}

SplitShares MoveSlotToFirst(SplitShares shares, int freeFirst) {
  if (shares.First < freeFirst && shares.Second > 1) return {shares.First + 1, shares.Second - 1};
  return shares;
}

}  // namespace torva
