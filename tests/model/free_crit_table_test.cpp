/*
 * Covers the slot bookkeeping per location and the list of heat sink places. FreeCritTable sets
 * used slots against each location's capacity and offers those with enough room, while
 * HeatSinkPlaceList hands out its codes through a cursor it keeps between calls.
 */
#include <gtest/gtest.h>

#include "model/free_crit_table.h"
#include "model/heat_sink_places.h"

namespace torva {
namespace {

std::string Codes(const LocationCodeList& list) {
  std::string text;
  for (const LocationCode& code : list) text += std::string(code.view()) + " ";
  return text;
}

TEST(FreeCritTable, RowsAndCapacitiesOfAnEmptyDesign) {
  FreeCritTable table;
  EXPECT_EQ(table.TotalCapacity(), 53);
  EXPECT_EQ(Codes(table.OfferLocations(1)), "LT RT LA RA CT LL RL H ");
  EXPECT_EQ(Codes(table.OfferLocations(3)), "LT RT LA RA ");
  table.SetArmCapacity(2);
  // Each arm falls from 11 slots to 2, so the total drops by 2 x 9 = 18.
  EXPECT_EQ(table.TotalCapacity(), 35);
  EXPECT_EQ(table.FreeIn("LA"), 2);
}

TEST(FreeCritTable, CountsByCodeWithoutRegardToCase) {
  FreeCritTable table;
  table.AddUsed("rt", 5);
  table.AddUsed("RT", 2);
  table.AddUsed("XX", 9);  // no row: nothing
  table.AddUsed("", 9);
  EXPECT_EQ(table.UsedIn("RT"), 7);
  EXPECT_EQ(table.FreeIn("Rt"), 5);
  EXPECT_EQ(table.FreeIn("XX"), 0);
  EXPECT_EQ(table.TotalUsed(), 7);
  table.SubtractUsed("RT", 3);
  EXPECT_EQ(table.TotalUsed(), 4);
  EXPECT_FALSE(table.AnyOverfull());
  // The head has one slot. AddUsed records the excess instead of refusing it.
  table.AddUsed("H", 2);
  EXPECT_TRUE(table.AnyOverfull());
  // RT still has 4 slots used, so its 12 - 4 = 8 free miss the 9 asked for.
  EXPECT_EQ(Codes(table.OfferLocations(9)), "LT LA RA ");
  table.ResetUsed();
  EXPECT_EQ(table.TotalUsed(), 0);
}

// Next returns false once at the end and rewinds, so a loop can run again without a reset call.
TEST(HeatSinkPlaceList, ReadsNewestFirstAndReportsTheEnd) {
  HeatSinkPlaceList places;
  LocationCode code;
  EXPECT_FALSE(places.Next(code));
  places.Add("LT");
  places.Add("RT");
  places.Add("CT");
  std::string read;
  while (places.Next(code)) read += std::string(code.view()) + " ";
  EXPECT_EQ(read, "CT RT LT ");
  // After the end the next read starts again at the newest code.
  ASSERT_TRUE(places.Next(code));
  EXPECT_EQ(code.view(), "CT");
  // A code added while reading goes in front and does not disturb the cursor.
  places.Add("H");
  ASSERT_TRUE(places.Next(code));
  EXPECT_EQ(code.view(), "RT");
  places.Clear();
  EXPECT_TRUE(places.Empty());
  EXPECT_FALSE(places.Next(code));
}

}  // namespace
}  // namespace torva
