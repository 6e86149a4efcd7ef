/*
 * Translates between location names and packed location values, and classifies those values.
 * Queries on a table pass through IndexOf, which drops the high byte and turns an index outside
 * that table into -1. The free functions at the end work on name text alone and return views into
 * the caller's text.
 */
#include "model/locations.h"

namespace torva {

// The order must match LocationIndex, and the first 19 names also serve the converter, so a name
// inserted among them would shift the indexes of both tables.
const std::array<LocationName, kLocationCount> LocStrings = {{
    {"H"},     {"RA"},    {"LA"},    {"RL"},    {"LL"},    {"RT"},    {"CT"},    {"LT"},
    {"RT(R)"}, {"CT(R)"}, {"LT(R)"}, {"H/RT"},  {"H/LT"},  {"RT/CT"}, {"LT/CT"}, {"RA/RT"},
    {"LA/LT"}, {"RL/RT"}, {"LL/LT"}, {"RL(R)"}, {"LL(R)"}, {"H/CT"},  {"RL/LL"},
}};

constinit const Locations LocLookup(kLocationCount);
constinit const Locations LegacyLocLookup(kLegacyLocationCount);

// The cast makes a low byte of 0xFF read as -1. Index 19 is valid for the editor but gives -1 in
// the converter's table of 19.
int Locations::IndexOf(int value) const {
  const int index = static_cast<std::int8_t>(value & 0xFF);
  return index >= 0 && index < count_ ? index : -1;
}

int Locations::IndexFromName(std::string_view name) const {
  // The names with their lengths, so a lookup compares lengths before bytes (the converter looks
  // up every entry of every record).
  static const std::array<std::string_view, kLocationCount> names = [] {
    std::array<std::string_view, kLocationCount> views;
    for (std::size_t i = 0; i < views.size(); ++i) views[i] = LocStrings[i].Name;
    return views;
  }();
  for (int i = 0; i < count_; ++i) {
    const std::string_view candidate = names[static_cast<std::size_t>(i)];
    // Every name is non-empty, so an equal length makes the first characters safe to compare.
    if (candidate.size() == name.size() && candidate.front() == name.front() && candidate == name)
      return i;
  }
  return -1;
}

std::string_view Locations::NameFromIndex(int value) const {
  const int index = IndexOf(value);
  if (index < 0) return {};
  return LocStrings[static_cast<std::size_t>(index)].Name;
}

bool Locations::RearFiring(int value) const {
  const int index = IndexOf(value);
  return (index >= LocRTRear && index <= LocLTRear) || index == LocRLRear || index == LocLLRear;
}

// The open end at LocHCT is enough, because IndexOf has already capped the index at the table's
// count.
bool Locations::SplitLocation(int value) const {
  const int index = IndexOf(value);
  return (index >= LocHRT && index <= LocLLLT) || index >= LocHCT;
}

bool Locations::IsArm(int value) {
  const int index = static_cast<std::int8_t>(value & 0xFF);
  return index == LocRA || index == LocLA;
}

// "RL/RT" with 3 slots in the first half gives 17 | 768 = 785. An unknown name gives -1 whatever
// the count, since all bits are already set.
std::int16_t Locations::MakeValue(std::string_view name, int firstCount) const {
  return static_cast<std::int16_t>(IndexFromName(name) | (firstCount << 8));
}

// Split names must be divided first: "H/RT" would give "H/", which matches no slot row.
std::string_view SlotCode(std::string_view name) { return name.substr(0, 2); }

std::string_view WithoutRearMark(std::string_view name) {
  if (name.size() > 3 && name.substr(name.size() - 3) == "(R)") return name.substr(0, name.size() - 3);
  return name;
}

std::string_view SplitFirstName(std::string_view name) { return name.substr(0, name.find('/')); }

std::string_view SplitSecondName(std::string_view name) {
  const auto slash = name.find('/');
  if (slash == std::string_view::npos) return {};
  return name.substr(slash + 1);
}

}  // namespace torva
