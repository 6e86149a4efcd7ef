/*
 * Exercises the fixed-size equipment list on its own, without evaluating a design. Used entries
 * stay packed at the front and the first empty one ends the list, so inserting and deleting shift
 * what follows. The tests cover full and out-of-range positions, the questions asked of a stored
 * location, assignment, and the removal of entries placed in the arms.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/equipment_list.h"

namespace torva {
namespace {

using namespace torva::testing;

// Each id equals its position, so a shift shows in the ids afterwards.
EquipmentList Full() {
  EquipmentList list;
  for (int i = 0; i < kEquipmentListSize; ++i) list.Insert(i, "RT");
  return list;
}

TEST(EquipmentList, NewListIsEmpty) {
  EquipmentList list;
  EXPECT_TRUE(list.IsNull(0));
  EXPECT_EQ(list.GetETI(0), -1);
  // One past the last position; reading outside the list answers as an empty entry does.
  EXPECT_EQ(list.GetETI(53), -1);
  EXPECT_EQ(list.GetETI(-1), -1);
  EXPECT_TRUE(list.IsNull(53));
  EXPECT_TRUE(list.LocationsAvailable());
  EXPECT_EQ(list.UsedCount(), 0);
  EXPECT_TRUE(list.GetLocation(60).empty());
}

TEST(EquipmentList, InsertIntoAFullListChangesNothing) {
  EquipmentList list = Full();
  const auto before = list.EIL;
  EXPECT_FALSE(list.LocationsAvailable());
  EXPECT_EQ(list.Insert(99, "LT"), -1);
  EXPECT_EQ(list.EIL, before);
}

TEST(EquipmentList, LocationQuestionsOfAnEntry) {
  EquipmentList list;
  list.Insert(kISMediumLaser, "RT(R)");
  list.Insert(kISMediumLaser, "RL(R)");
  // Two of the AC/20's slots go to the first location; the count sits in the high byte.
  list.Insert(kISAC20, "RL/RT", 2 << 8);
  // An unknown name still takes an entry, stored with location value -1.
  list.Insert(kISMediumLaser, "nowhere");

  EXPECT_TRUE(list.RearFiring(0));
  EXPECT_EQ(list.CopyLoc(0), "RT");
  EXPECT_EQ(list.LocNoRear(0), "RT");
  EXPECT_EQ(list.GetLocation(0), "RT(R)");
  EXPECT_EQ(list.LocNoRear(1), "RL");

  EXPECT_TRUE(list.SplitLocation(2));
  EXPECT_EQ(list.CritsFirstLocation(2), 2);
  EXPECT_EQ(list.SplitFirst(2).Name, "RL");
  EXPECT_EQ(list.SplitFirst(2).Crits, 2);
  EXPECT_EQ(list.SplitSecond(2), "RT");
  EXPECT_EQ(list.CopyLoc(2), "RL");

  EXPECT_EQ(list.GetLocationValue(3), -1);
  EXPECT_TRUE(list.CopyLoc(3).empty());
  // -1 has all its bits set, so it must be ruled out before the value is read as a rear mounting.
  EXPECT_FALSE(list.RearFiring(3));
}

TEST(EquipmentList, DeleteAndInsertAtKeepTheListPacked) {
  EquipmentList list;
  list.Insert(1, "RT");
  list.Insert(2, "LT");
  list.Insert(3, "CT");
  list.Delete(0);
  EXPECT_EQ(list.GetETI(0), 2);
  EXPECT_EQ(list.GetETI(1), 3);
  EXPECT_TRUE(list.IsNull(2));

  list.InsertAt(1, 7, "H");
  EXPECT_EQ(list.GetETI(0), 2);
  EXPECT_EQ(list.GetETI(1), 7);
  EXPECT_EQ(list.GetLocation(1), "H");
  EXPECT_EQ(list.GetETI(2), 3);

  EquipmentList full = Full();
  // Position 0 is taken by the new entry, so id 51 moves from 51 to 52.
  full.InsertAt(0, 200, "LA");
  EXPECT_EQ(full.GetETI(0), 200);
  EXPECT_EQ(full.GetETI(52), 51);  // the entry at 52 dropped off the end

  list.Delete(53);  // outside: nothing
  list.InsertAt(-1, 5, "H");
  EXPECT_EQ(list.UsedCount(), 3);
}

TEST(EquipmentList, AssignmentCopiesUsedEntriesToTheSamePositions) {
  EquipmentList from;
  for (int i = 0; i < 5; ++i) from.Insert(10 + i, "LT");
  // Starts full, so that entries beyond the five copied would show if assignment left them
  // standing.
  EquipmentList to = Full();
  to = from;
  EXPECT_EQ(to.UsedCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(to.SetAnother(i), from.SetAnother(i));
  for (int i = 5; i < kEquipmentListSize; ++i) EXPECT_TRUE(to.IsNull(i));
}

TEST(EquipmentList, ArmRemovals) {
  EquipmentList list;
  list.Insert(kISJumpJet, "LA");
  list.Insert(kISMediumLaser, "LA");
  list.Insert(kISJumpJet, "RL");
  list.Insert(kISAC20, "RA/RT", 3 << 8);
  list.Insert(kISJumpJet, "RA");

  // A copy, so that both removals start from the same five entries.
  EquipmentList jets = list;
  jets.RemoveArmJumpJets();
  ASSERT_EQ(jets.UsedCount(), 3);
  EXPECT_EQ(jets.GetETI(0), kISMediumLaser);
  EXPECT_EQ(jets.GetLocation(0), "LA");
  EXPECT_EQ(jets.GetETI(1), kISJumpJet);
  EXPECT_EQ(jets.GetLocation(1), "RL");
  // The split entry stays although its first location is an arm, here and in RemoveArmEntries
  // below; only entries wholly in an arm are removed.
  EXPECT_EQ(jets.GetLocation(2), "RA/RT");

  list.RemoveArmEntries();
  ASSERT_EQ(list.UsedCount(), 2);
  EXPECT_EQ(list.GetLocation(0), "RL");
  EXPECT_EQ(list.GetLocation(1), "RA/RT");
}

}  // namespace
}  // namespace torva
