/*
 * Fixes the mapping between location names and the numbers stored for installed items. A stored
 * value holds the name's index in its low byte and, for a split item, the slots in the first
 * location in its high byte. LocLookup knows indexes 0 to 22, LegacyLocLookup only 0 to 18, and
 * both answer out-of-range questions with -1, an empty name or false.
 */
#include <gtest/gtest.h>

#include "model/locations.h"

namespace torva {
namespace {

TEST(Locations, NamesAndIndexesMeetBothWays) {
  struct Case {
    std::string_view name;
    int index;
  };
  // Matching is exact: lower case or a trailing space finds nothing.
  for (const Case& c : {Case{"H", 0}, Case{"RT(R)", 8}, Case{"RL/LL", 22}, Case{"H/CT", 21}, Case{"LL(R)", 20},
                        Case{"rt", -1}, Case{"", -1}, Case{"RT ", -1}}) {
    EXPECT_EQ(LocLookup.IndexFromName(c.name), c.index) << c.name;
    if (c.index >= 0) {
      EXPECT_EQ(LocLookup.NameFromIndex(c.index), c.name);
    }
  }
}

TEST(Locations, ValueCarriesTheSplitCountInItsHighByte) {
  // 0x11 is index 17, RL/RT, and the high byte 0x02 puts two slots in RL.
  EXPECT_EQ(LocLookup.NameFromIndex(0x0211), "RL/RT");
  EXPECT_EQ(Locations::CritsFirstLocation(0x0211), 2);
  EXPECT_EQ(LocLookup.NameFromIndex(0x0115), "H/CT");
  EXPECT_EQ(Locations::CritsFirstLocation(0x0115), 1);
  EXPECT_EQ(LocLookup.MakeValue("RL/RT", 2), 0x0211);
  EXPECT_EQ(LocLookup.MakeValue("nowhere", 2), -1);
}

TEST(Locations, ValuesNamingNoLocationGiveNoName) {
  // Only the low byte picks the name, so 0x0117 fails like plain 23, one past the last index.
  for (int value : {-1, 0xFFFF, 23, 0x7F, 0x80, 0x0117})
    EXPECT_TRUE(LocLookup.NameFromIndex(value).empty()) << value;
  // The converter's table ends after index 18.
  EXPECT_TRUE(LegacyLocLookup.NameFromIndex(19).empty());
  EXPECT_EQ(LegacyLocLookup.NameFromIndex(18), "LL/LT");
  EXPECT_EQ(LegacyLocLookup.IndexFromName("RL/LL"), -1);
}

TEST(Locations, RearSplitAndArmQuestions) {
  for (int index = 0; index < kLocationCount; ++index) {
    const bool rear = index == 8 || index == 9 || index == 10 || index == 19 || index == 20;
    const bool split = (index >= 11 && index <= 18) || index >= 21;
    EXPECT_EQ(LocLookup.RearFiring(index), rear) << index;
    EXPECT_EQ(LocLookup.SplitLocation(index), split) << index;
    EXPECT_EQ(Locations::IsArm(index), index == 1 || index == 2) << index;
  }
  // Both indexes have a meaning in LocLookup but lie past the end of the legacy table.
  EXPECT_FALSE(LegacyLocLookup.RearFiring(19));
  EXPECT_FALSE(LegacyLocLookup.SplitLocation(21));
  EXPECT_FALSE(LocLookup.RearFiring(-1));
  EXPECT_FALSE(LocLookup.SplitLocation(-1));
}

TEST(Locations, NamePieces) {
  EXPECT_EQ(SlotCode("RT(R)"), "RT");
  EXPECT_EQ(SlotCode("H"), "H");
  EXPECT_EQ(WithoutRearMark("RL(R)"), "RL");
  EXPECT_EQ(WithoutRearMark("H/RT"), "H/RT");
  EXPECT_EQ(SplitFirstName("RL/RT"), "RL");
  EXPECT_EQ(SplitSecondName("RL/RT"), "RT");
  EXPECT_EQ(SplitSecondName("RT"), "");
}

}  // namespace
}  // namespace torva
