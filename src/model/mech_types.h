#pragma once
// The six mech types: their names in the type box and in lists of mechs, and the three questions
// asked of a type (technology, land-air, legs). Odd types are Clan.

#include <string_view>

namespace torva {

enum MechTypeValue : int {
  InnerSphereMech = 0,
  ClanMech = 1,
  InnerSphereLAM = 2,
  ClanLAM = 3,
  InnerSphereFourLegged = 4,
  ClanFourLegged = 5,
};
inline constexpr int kMechTypes = 6;

inline constexpr bool IsMechType(int type) { return type >= 0 && type < kMechTypes; }
inline constexpr bool IsInnerSphereType(int type) { return type % 2 == 0; }
inline constexpr bool IsLAMType(int type) { return type == InnerSphereLAM || type == ClanLAM; }
inline constexpr bool IsFourLeggedType(int type) {
  return type == InnerSphereFourLegged || type == ClanFourLegged;
}

// "Inner Sphere Mech", ... "Clan 4-legged Mech"; empty for a value that is no type.
std::string_view MechTypeLongName(int type);
// "Inner Sphere", ... "Clan 4-legged"; empty for a value that is no type.
std::string_view MechTypeShortName(int type);

}  // namespace torva
