#pragma once
// Designs for the model tests, built the way the edit window builds them: defaults, the fields set,
// the type applied, evaluated.

#include <initializer_list>
#include <string_view>

#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva::testing {

// Catalogue ids used across the tests.
inline constexpr int kISMediumLaser = 4;     // 1 t, 1 slot, heat 3, damage 5, long 7-9
inline constexpr int kISLargeLaser = 3;      // 5 t, 2 slots
inline constexpr int kISUltraAC2 = 218;      // heat "1-2", level 3
inline constexpr int kISLRM20 = 22;          // damage "6-20", 10 t, 5 slots
inline constexpr int kISAC20 = 14;           // 14 t, 10 slots, splittable
inline constexpr int kISArrowIV = 44;        // artillery
inline constexpr int kISJumpJet = 55;
inline constexpr int kISHatchet = 54;
inline constexpr int kISMace = 243;
inline constexpr int kISCommandConsole = 240;
inline constexpr int kJumpBoosters1 = 303;
inline constexpr int kJumpBoosters2 = 304;
inline constexpr int kISELRM20 = 276;        // reach 38
inline constexpr int kISAC20Ammo = 121;
inline constexpr int kClanGauss = 66;        // 12 t
inline constexpr int kClanERSmallLaser = 59; // .5 t
inline constexpr int kClanERMediumLaser = 58;
inline constexpr int kClanLRM20 = 79;        // 5 t, missile
inline constexpr int kClanJumpJet = 114;
inline constexpr int kClanHatchet = 113;
inline constexpr int kTargetingComputer = 116;

struct Placed {
  int id;
  std::string_view location;
  int firstCount = 0;
};

inline MechEditSession Design(int type, int tonnage, int walking, std::initializer_list<Placed> items = {}) {
  MechEditSession s;
  SetDefaults(s);
  s.MechTonnage = static_cast<std::uint8_t>(tonnage);
  s.WalkingMP = static_cast<std::uint8_t>(walking);
  ApplyMechType(s, type);
  for (const Placed& p : items) s.IE.Insert(p.id, p.location, p.firstCount << 8);
  Evaluate(s);
  return s;
}

}  // namespace torva::testing
