/*
 * Checks that the targeting computer's weight follows the direct-fire weapons, at one ton for
 * every five tons begun. Each test changes the equipment and then calls UpdateTargetingComputer,
 * which reports whether the size differs from the last one and whether the computer still fits its
 * location. SettleLoadedDesign must reach the same result for a design just loaded.
 */
#include <gtest/gtest.h>

#include "design_builder.h"

namespace torva {
namespace {

using namespace torva::testing;

constexpr int kClanMediumPulseLaser = 63;  // 2 t

// Evaluates the design but leaves the computer's size alone, so the first UpdateTargetingComputer
// in a test is the one that finds it changed.
MechEditSession ClanWithComputer(std::initializer_list<Placed> weapons, std::string_view computerAt = "LT") {
  MechEditSession s = Design(ClanMech, 75, 4, weapons);
  s.IE.Insert(kTargetingComputer, computerAt);
  Evaluate(s);
  return s;
}

TEST(UpdateTargetingComputer, SizeFollowsFiveTonsOfDirectFireWeapons) {
  MechEditSession s = ClanWithComputer({{kClanGauss, "RT"}, {kClanERSmallLaser, "CT"}});
  // 12.5 tons of weapons make two and a half times five, rounded up to 3.
  const TargetingComputerUpdate first = UpdateTargetingComputer(s);
  EXPECT_TRUE(first.SizeChanged);
  EXPECT_FALSE(first.Overfull);
  EXPECT_EQ(s.LastTargetingComputerTons, 3);
  EXPECT_EQ(s.Totals.TargetingComputerTons, 3);
  EXPECT_TRUE(s.Changed);

  // 14.5 tons: still 3, nothing refreshed.
  s.IE.Insert(kClanMediumPulseLaser, "RA");
  // Cleared so that the next check can tell whether the second call set it again.
  s.Changed = false;
  EXPECT_FALSE(UpdateTargetingComputer(s).SizeChanged);
  EXPECT_FALSE(s.Changed);

  // 15.5 tons: 4.
  s.IE.Insert(kClanERMediumLaser, "RA");
  EXPECT_TRUE(UpdateTargetingComputer(s).SizeChanged);
  EXPECT_EQ(s.LastTargetingComputerTons, 4);
  // The computer takes one slot per ton and stands alone in this torso.
  EXPECT_EQ(s.FreeCrits.UsedIn("LT"), 4);
}

TEST(UpdateTargetingComputer, ReportsAComputerThatOutgrowsItsLocation) {
  MechEditSession s = ClanWithComputer({{kClanERMediumLaser, "RA"}}, "H");
  EXPECT_FALSE(UpdateTargetingComputer(s).Overfull);  // 1 ton of weapons: 1 slot in the head
  s.IE.Insert(kClanGauss, "RT");
  // 13 tons of weapons need 3 slots where 1 fitted; the new size is still taken and the overflow
  // only reported.
  const TargetingComputerUpdate grown = UpdateTargetingComputer(s);
  EXPECT_TRUE(grown.SizeChanged);
  EXPECT_TRUE(grown.Overfull);
}

TEST(UpdateTargetingComputer, NoWeaponsNoComputer) {
  // Missiles are not direct fire: the 5 tons are the launcher's alone.
  MechEditSession s = ClanWithComputer({{kClanLRM20, "RT"}});
  EXPECT_FALSE(UpdateTargetingComputer(s).SizeChanged);
  EXPECT_EQ(s.Totals.TargetingComputerTons, 0);
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 5.0f);
}

TEST(SettleLoadedDesign, BringsEverythingUpToDateWithoutMarkingAChange) {
  MechEditSession s;
  SetDefaults(s);
  s.MechTonnage = 75;
  s.WalkingMP = 4;
  // Written straight into the field, without ApplyMechType, so settling has to bring the capacity
  // and the actuators into line itself.
  s.MechType = ClanFourLegged;
  s.IE.Insert(kClanGauss, "RT");
  s.IE.Insert(kTargetingComputer, "LT");
  s.IE.Insert(kClanJumpJet, "RL");
  s.IE.Insert(kClanJumpJet, "LL");
  ASSERT_TRUE(SettleLoadedDesign(s));
  EXPECT_FALSE(s.Changed);
  EXPECT_EQ(s.LastTargetingComputerTons, 3);
  EXPECT_EQ(s.Totals.JumpingMP, 2);
  EXPECT_EQ(s.Totals.CritCapacity, 35);
  EXPECT_EQ(s.Actuators.Count(), 0);
}

}  // namespace
}  // namespace torva
