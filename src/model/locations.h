#pragma once
// The body-location names of a mech and the questions asked about a location value. A location
// value packs the name's index (low byte, read as signed) and, for a split placement, the slots in
// the first of its two locations (high byte). Counting slots per location is free_crit_table.h's.

#include <array>
#include <cstdint>
#include <string_view>

namespace torva {

inline constexpr int kLocationCount = 23;        // the editor's table
inline constexpr int kLegacyLocationCount = 19;  // the old-file converter knows only 0 .. 18

// Indexes of the table, by name.
enum LocationIndex : int {
  LocH = 0, LocRA, LocLA, LocRL, LocLL, LocRT, LocCT, LocLT,
  LocRTRear, LocCTRear, LocLTRear,
  LocHRT, LocHLT, LocRTCT, LocLTCT, LocRART, LocLALT, LocRLRT, LocLLLT,
  LocRLRear, LocLLRear, LocHCT, LocRLLL,
};

struct LocationName {
  char Name[6];
};

class Locations {
 public:
  // A table of the first `count` names (23 for the editor, 19 for the converter).
  explicit constexpr Locations(int count = kLocationCount) : count_(count) {}

  int Count() const { return count_; }

  // Index of the name that equals the text exactly (case matters), or -1.
  int IndexFromName(std::string_view name) const;
  // The name of the value's low byte; empty when it names no location.
  std::string_view NameFromIndex(int value) const;
  // Rear-facing locations: 8, 9, 10, 19, 20 (the converter's table: 8 to 10).
  bool RearFiring(int value) const;
  // Split locations: 11 to 18, 21 and 22 (the converter's table: 11 to 18).
  bool SplitLocation(int value) const;
  // The high byte of the value, as a signed number.
  static int CritsFirstLocation(int value) { return static_cast<std::int8_t>((value >> 8) & 0xFF); }
  static bool IsArm(int value);
  // The low byte of the value as a signed number, or -1 when it names no location of this table.
  int IndexOf(int value) const;

  // IndexFromName(name) | (count << 8), as a 16-bit location value.
  std::int16_t MakeValue(std::string_view name, int firstCount = 0) const;

 private:
  int count_;
};

extern const std::array<LocationName, kLocationCount> LocStrings;

// The one table of the editor, and the converter's shorter one.
extern const Locations LocLookup;
extern const Locations LegacyLocLookup;

// The slot-table key of an unsplit name: its first two characters ("RT(R)" -> "RT", "H" -> "H").
std::string_view SlotCode(std::string_view name);
// A name without its rear mark ("RL(R)" -> "RL"); other names unchanged.
std::string_view WithoutRearMark(std::string_view name);
// The two halves of a split name ("RL/RT" -> "RL" and "RT"); the whole name and empty when unsplit.
std::string_view SplitFirstName(std::string_view name);
std::string_view SplitSecondName(std::string_view name);

}  // namespace torva
