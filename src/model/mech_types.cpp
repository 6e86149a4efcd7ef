/*
 * Turns a mech type number into its long or short name by indexing two tables, whose order must
 * therefore follow MechTypeValue. The range test runs before the cast, so -1 or 6 gives an empty
 * view.
 */
#include "model/mech_types.h"

#include <array>

namespace torva {
namespace {

constexpr std::array<std::string_view, kMechTypes> kLongNames = {
    "Inner Sphere Mech", "Clan Mech", "Inner Sphere LAM", "Clan LAM", "IS 4-legged Mech", "Clan 4-legged Mech"};
constexpr std::array<std::string_view, kMechTypes> kShortNames = {
    "Inner Sphere", "Clan", "IS LAM", "Clan LAM", "IS 4-legged", "Clan 4-legged"};

}  // namespace

std::string_view MechTypeLongName(int type) {
  return IsMechType(type) ? kLongNames[static_cast<std::size_t>(type)] : std::string_view{};
}

std::string_view MechTypeShortName(int type) {
  return IsMechType(type) ? kShortNames[static_cast<std::size_t>(type)] : std::string_view{};
}

}  // namespace torva
