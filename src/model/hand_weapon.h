#pragma once
// Which installed entry is the hand-held weapon (hatchet, claw, mace) of an arm: the arm actuator
// dialog removes it with the hand, and the placement dialogs allow one per arm.

#include <string_view>

namespace torva {

struct MechEditSession;

// The position in IE of the first entry whose row is HandHeld or Mace and whose location name is
// exactly `code` ("RA", "LA"), or -1.
int FindHandWeapon(std::string_view code, const MechEditSession& session);

}  // namespace torva
