/*
 * Covers ChangeMechType, which switches a design between technologies and between two legs, four
 * legs and LAM. An accepted change drops the equipment that does not suit the new type and
 * refreshes totals and capacities. A result that needs too many slots is undone, so a refused
 * design keeps its old type, equipment, armour and actuators. The TSM flag is the exception and is
 * lost either way.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/design_edits.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(ChangeMechType, LandAirMechAboveFiftyFiveTonsIsRefusedWithTheMessage) {
  MechEditSession heavy = Design(InnerSphereMech, 60, 4);
  const EditOutcome refused = ChangeMechType(heavy, InnerSphereLAM);
  EXPECT_FALSE(refused.Accepted);
  ASSERT_TRUE(refused.Message.has_value());
  EXPECT_EQ(refused.Message->Text, "Can not convert to LAM since mech weighs more than 55 tons");
  EXPECT_TRUE(refused.Message->Caption.empty());
  EXPECT_EQ(refused.Message->Icon, NoticeIcon::Error);
  EXPECT_EQ(heavy.MechType, InnerSphereMech);

  // 55 tons is the heaviest LAM allowed, so the limit itself passes.
  MechEditSession light = Design(InnerSphereMech, 55, 4);
  EXPECT_TRUE(ChangeMechType(light, InnerSphereLAM).Accepted);
  EXPECT_EQ(light.MechType, InnerSphereLAM);
  EXPECT_TRUE(light.Changed);
}

// SavedIE still holds the two old entries after the change, but switching back does not return
// them to IE.
TEST(ChangeMechType, ChangingTechnologyEmptiesTheInstalledEquipment) {
  MechEditSession s = Design(InnerSphereMech, 50, 4, {{kISMediumLaser, "RT"}, {kISLRM20, "LT"}});
  ASSERT_TRUE(ChangeMechType(s, ClanMech).Accepted);
  EXPECT_EQ(s.IE.UsedCount(), 0);
  EXPECT_EQ(s.SavedIE.UsedCount(), 2);
  ASSERT_TRUE(ChangeMechType(s, InnerSphereMech).Accepted);
  EXPECT_EQ(s.IE.UsedCount(), 0);
}

// Only items placed wholly in an arm go. The AC/20 split over LA/LT stays, because a split
// location does not count as an arm. Capacity falls to 53 - 2 x 9 = 35.
TEST(ChangeMechType, FourLegsDropTheArmsAndTheirActuators) {
  MechEditSession s = Design(InnerSphereMech, 50, 4,
                             {{kISMediumLaser, "RA"}, {kISMediumLaser, "RT"}, {kISAC20, "LA/LT", 4}, {kISLRM20, "LA"}});
  ASSERT_TRUE(ChangeMechType(s, InnerSphereFourLegged).Accepted);
  ASSERT_EQ(s.IE.UsedCount(), 2);
  EXPECT_EQ(s.IE.GetLocation(0), "RT");
  EXPECT_EQ(s.IE.GetLocation(1), "LA/LT");
  EXPECT_EQ(s.Actuators.Count(), 0);
  EXPECT_EQ(s.Totals.CritCapacity, 35);

  ASSERT_TRUE(ChangeMechType(s, InnerSphereMech).Accepted);
  EXPECT_EQ(s.FreeCrits.CapacityOf("RA"), 11);
  // Going back restores the arms' slots but not the actuators removed earlier.
  EXPECT_EQ(s.Actuators.Count(), 0);
}

// The laser in RA stays, since only jump jets are barred from arms. The remaining entries close up
// in order, so the laser moves to index 0 and the RL jet to 1.
TEST(ChangeMechType, TwoLegsDropOnlyTheJumpJetsInTheFrontLegs) {
  MechEditSession s = Design(ClanFourLegged, 50, 4,
                             {{kClanJumpJet, "RA"}, {kClanERMediumLaser, "RA"}, {kClanJumpJet, "LA"},
                              {kClanJumpJet, "RL"}});
  ASSERT_TRUE(ChangeMechType(s, ClanMech).Accepted);
  ASSERT_EQ(s.IE.UsedCount(), 2);
  EXPECT_EQ(s.IE.GetETI(0), kClanERMediumLaser);
  EXPECT_EQ(s.IE.GetLocation(0), "RA");
  EXPECT_EQ(s.IE.GetLocation(1), "RL");
}

TEST(ChangeMechType, TripleStrengthMyomerIsLostEvenWhenRefused) {
  MechEditSession s = Design(InnerSphereMech, 60, 4);
  s.TSM = true;
  EXPECT_FALSE(ChangeMechType(s, InnerSphereLAM).Accepted);
  EXPECT_FALSE(s.TSM);
  // Asking for the type the design already has is accepted and still clears the flag.
  s.TSM = true;
  EXPECT_TRUE(ChangeMechType(s, InnerSphereMech).Accepted);
  EXPECT_FALSE(s.TSM);
}

TEST(ChangeMechType, AResultThatBreaksTheSlotRuleIsPutBackWhole) {
  // Clan double heat sinks take 2 slots, Inner Sphere ones 3: 16 outside the engine no longer fit.
  MechEditSession clan = Design(ClanMech, 100, 1);
  clan.NumHeatSinks = 20;
  clan.DoubleHeatSinks = true;
  clan.IE.Insert(kClanERMediumLaser, "CT");
  // The starting design must fit, or the refusal below would prove nothing: 16 x 2 + 6 actuators +
  // 1 laser = 39 of 53. As Inner Sphere the sinks need 16 x 3 = 48, and with the actuators 54, one
  // too many even without the laser.
  ASSERT_TRUE(RefreshDesign(clan, false));
  const EditOutcome outcome = ChangeMechType(clan, InnerSphereMech);
  EXPECT_FALSE(outcome.Accepted);
  EXPECT_FALSE(outcome.Message.has_value());
  EXPECT_EQ(clan.MechType, ClanMech);
  EXPECT_EQ(clan.IE.UsedCount(), 1);
  EXPECT_GE(clan.Totals.CritsLeft, 0);

  // Four legs leave 35 slots; Endo Steel and Ferro-Fibrous armour alone take 28 of them.
  MechEditSession is = Design(InnerSphereMech, 50, 4, {{kISAC20, "RT"}, {kISMediumLaser, "LA"}});
  is.EndoSteel = true;
  is.Armor.SetKind(FerroFibrousArmor);
  is.Armor.SetMaximum(is.Frame());
  ASSERT_TRUE(RefreshDesign(is, false));
  const ArmorAllocation armour = is.Armor;
  // Endo Steel and armour 28, AC/20 10 and two heat sinks outside the engine make 40 slots against
  // 35. The laser in LA and the six actuators are dropped during the attempt, so the checks below
  // show that they come back.
  EXPECT_FALSE(ChangeMechType(is, InnerSphereFourLegged).Accepted);
  EXPECT_EQ(is.MechType, InnerSphereMech);
  EXPECT_EQ(is.IE.UsedCount(), 2);
  EXPECT_EQ(is.Actuators.Count(), 6);
  EXPECT_EQ(is.Armor, armour);
  EXPECT_EQ(is.Totals.CritCapacity, 53);
  EXPECT_EQ(is.FreeCrits.CapacityOf("LA"), 11);
}

TEST(ChangeMechType, ValuesThatAreNoTypeChangeNothing) {
  MechEditSession s = Design(ClanMech, 50, 4);
  EXPECT_FALSE(ChangeMechType(s, 6).Accepted);
  EXPECT_FALSE(ChangeMechType(s, -1).Accepted);
  EXPECT_EQ(s.MechType, ClanMech);
}

}  // namespace
}  // namespace torva
