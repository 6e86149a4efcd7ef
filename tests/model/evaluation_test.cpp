/*
 * Checks how Evaluate turns the fields of a MechEditSession into its Totals and its per-location
 * slot counts. Design hands back a session whose totals are already worked out, so a test can read
 * them at once. After changing a field or the installed equipment a test must call Evaluate again
 * before it reads new figures. Evaluate also writes to its input: it can replace MASCLocation or
 * clear MASC.
 */
#include <gtest/gtest.h>

#include "design_builder.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(Evaluate, DefaultDesign) {
  const MechEditSession s = Design(ClanMech, 10, 1);
  const DesignTotals& t = s.Totals;
  EXPECT_FLOAT_EQ(t.StructureWeight, 1.0f);
  EXPECT_FLOAT_EQ(t.EngineWeight, 0.5f);
  EXPECT_EQ(t.GyroAndCockpit, 4);
  EXPECT_EQ(t.HeatSinkTons, 0);
  // The sum of the parts checked above: 1 + 0.5 + 4 + 0.
  EXPECT_FLOAT_EQ(t.TotalTons, 5.5f);
  EXPECT_EQ(t.HeatSinkSlots, 10);
  // Ten heat sinks outside the engine at one slot each, plus 3 actuators in each arm: 10 + 6. From
  // 53 slots that leaves 37.
  EXPECT_EQ(t.CritsUsed, 16);
  EXPECT_EQ(t.CritsLeft, 37);
  EXPECT_EQ(s.FreeCrits.UsedIn("RA"), 3);
  EXPECT_EQ(s.FreeCrits.UsedIn("LA"), 3);
}

TEST(Evaluate, XLEngineAndEndoSteel) {
  MechEditSession s = Design(InnerSphereMech, 50, 4);
  s.XLEngine = s.EndoSteel = true;
  Evaluate(s);
  const DesignTotals& t = s.Totals;
  EXPECT_FLOAT_EQ(t.EngineWeight, 4.25f);
  EXPECT_FLOAT_EQ(t.StructureWeight, 2.5f);
  EXPECT_EQ(t.GyroAndCockpit, 5);
  // Rating 50 x 4 = 200 holds 200 / 25 = 8 of the ten sinks, so 2 need a slot.
  EXPECT_EQ(t.HeatSinkSlots, 2);
  EXPECT_EQ(s.FreeCrits.UsedIn("RT"), 3);
  EXPECT_EQ(s.FreeCrits.UsedIn("LT"), 3);
  // Endo Steel 14, XL engine 3 per side torso, 2 heat sinks, 6 actuators: 14 + 6 + 2 + 6.
  EXPECT_EQ(t.CritsUsed, 28);
  EXPECT_EQ(t.CritsLeft, 25);

  s.MechType = ClanMech;  // Clan figures: Endo Steel 7, XL 2 per side torso
  Evaluate(s);
  EXPECT_EQ(s.FreeCrits.UsedIn("RT"), 2);
  EXPECT_EQ(s.Totals.CritsUsed, 7 + 4 + 2 + 6);
}

TEST(Evaluate, HeatSinksOutsideTheEngine) {
  struct Case {
    int type;
    bool doubled;
    int slots;
    int dissipation;
  };
  // With 12 of the 16 sinks inside, 4 need slots: 1 each when single, 3 for an Inner Sphere
  // double, 2 for a Clan double. Dissipation counts all 16, and the weight stays at 16 - 10 = 6
  // tons in every case.
  for (const Case& c : {Case{InnerSphereMech, false, 4, 16}, Case{InnerSphereMech, true, 12, 32},
                        Case{ClanMech, true, 8, 32}, Case{ClanMech, false, 4, 16}}) {
    MechEditSession s = Design(c.type, 75, 4);  // rating 300: 12 inside
    s.NumHeatSinks = 16;
    s.DoubleHeatSinks = c.doubled;
    Evaluate(s);
    EXPECT_EQ(s.Totals.HeatSinkSlots, c.slots) << c.type << c.doubled;
    EXPECT_EQ(s.Totals.HeatDissipation, c.dissipation);
    EXPECT_EQ(s.Totals.HeatSinkTons, 6);
  }
  // The division is an integer one: 59 / 5 * 5 gives 55 tons, so walking 5 means 55 x 5 = 275, and
  // 275 / 25 = 11 sinks fit inside. The twelfth takes the one slot expected below.
  MechEditSession small = Design(InnerSphereMech, 59 / 5 * 5, 5);  // rating 295: 11 inside
  small.NumHeatSinks = 12;
  Evaluate(small);
  EXPECT_EQ(small.Totals.HeatSinkSlots, 1);
}

// A chosen location is kept while it is among MASCOffers; otherwise the first offer replaces it.
// At 55 tons the MASC weighs 3 tons (55 / 20 = 2.75, rounded up) and takes as many slots.
TEST(Evaluate, MascTakesItsSlotsInTheChosenLocationOrSwitchesOff) {
  MechEditSession s = Design(InnerSphereMech, 55, 4);
  s.MASC = true;
  s.MASCLocation = MakeLocationCode("ct");  // CT has only 2 slots: the first offer is taken
  Evaluate(s);
  EXPECT_EQ(s.Totals.MASCTons, 3);
  EXPECT_EQ(s.MASCLocation.view(), "LT");
  EXPECT_EQ(s.FreeCrits.UsedIn("LT"), 3);
  EXPECT_TRUE(s.Totals.MASCOffers.Contains("RA"));
  EXPECT_FALSE(s.Totals.MASCOffers.Contains("CT"));

  s.MASCLocation = MakeLocationCode("rt");
  Evaluate(s);
  EXPECT_EQ(s.MASCLocation.view(), "RT");
  EXPECT_EQ(s.FreeCrits.UsedIn("RT"), 3);
  const float withMasc = s.Totals.TotalTons;

  // The offers are made before the equipment is counted: only the XL engine's slots narrow them.
  s.IE.Insert(kISAC20, "RT");
  s.XLEngine = true;
  Evaluate(s);
  EXPECT_EQ(s.MASCLocation.view(), "RT");
  // MASC, XL engine and AC/20 come to 16 slots in a torso of 12. Evaluate leaves all of them in
  // place and only AnyOverfull shows the excess.
  EXPECT_EQ(s.FreeCrits.UsedIn("RT"), 3 + 3 + 10);
  EXPECT_TRUE(s.FreeCrits.AnyOverfull());
  EXPECT_GT(s.Totals.TotalTons, withMasc);

  s.MASC = false;
  Evaluate(s);
  EXPECT_EQ(s.Totals.MASCTons, 0);
  EXPECT_TRUE(s.Totals.MASCOffers.Empty());

  // No location with room for it (13 tons on a damaged 255-ton record): the MASC is switched off
  // and weighs nothing.
  MechEditSession damaged = Design(InnerSphereMech, 50, 1);
  // Walking 1 gives rating 255, which holds all ten heat sinks (255 / 25 = 10). No sink therefore
  // takes a slot, and the count below shows the actuators alone.
  damaged.MechTonnage = 255;
  damaged.MASC = true;
  Evaluate(damaged);
  EXPECT_FALSE(damaged.MASC);
  EXPECT_EQ(damaged.Totals.MASCTons, 0);
  EXPECT_EQ(damaged.FreeCrits.TotalUsed(), 6);  // the actuators only
}

// The Ultra AC/2 varies in heat (1 or 2) and the LRM-20 in damage (6 or 20), so each pair of sums
// differs through one weapon only.
TEST(Evaluate, HeatAndDamageTakeLowAndHighSums) {
  const MechEditSession s = Design(InnerSphereMech, 60, 4, {{kISUltraAC2, "RT"}, {kISLRM20, "LT"}});
  EXPECT_EQ(s.Totals.TotalHeatLow, 1 + 6);
  EXPECT_EQ(s.Totals.TotalHeatHigh, 2 + 6);
  EXPECT_EQ(s.Totals.TotalDamageLow, 2 + 6);
  EXPECT_EQ(s.Totals.TotalDamageHigh, 2 + 20);
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 16.0f);
  EXPECT_EQ(s.Totals.EquipmentCrits, 3 + 5);
}

// A rear mark is ignored for slots, and a split item puts its given count in the first location
// and the rest in the second. RT thus gets 1 for the laser, 5 - 2 = 3 for the LRM-20 and 10 - 7 =
// 3 for the AC/20; RA gets 7 on top of its 3 actuators.
TEST(Evaluate, WhereSlotsCount) {
  const MechEditSession s = Design(InnerSphereMech, 60, 4,
                                   {{kISMediumLaser, "RT(R)"}, {kISLRM20, "RL/RT", 2}, {kISAC20Ammo, "LL(R)"},
                                    {kISAC20, "RA/RT", 7}});
  EXPECT_EQ(s.FreeCrits.UsedIn("RT"), 1 + 3 + 3);
  EXPECT_EQ(s.FreeCrits.UsedIn("RL"), 2);
  EXPECT_EQ(s.FreeCrits.UsedIn("LL"), 1);
  EXPECT_EQ(s.FreeCrits.UsedIn("RA"), 7 + 3);
  EXPECT_EQ(s.Totals.TotalHeatLow, 3 + 6 + 7);  // ammunition adds no heat
  EXPECT_EQ(s.Totals.EquipmentCrits, 1 + 5 + 1 + 10);
}

// The extra weight is a tenth of the tonnage: 5.5 at 55 tons, 3.5 at 35. Comparing with a plain
// design of the same kind cancels everything else.
TEST(Evaluate, LandAirMechCarriesConversionWeightButNoSlots) {
  const MechEditSession lam = Design(InnerSphereLAM, 55, 4);
  const MechEditSession mech = Design(InnerSphereMech, 55, 4);
  EXPECT_FLOAT_EQ(lam.Totals.TotalTons - mech.Totals.TotalTons, 5.5f);
  EXPECT_EQ(lam.Totals.CritsUsed, mech.Totals.CritsUsed);
  const MechEditSession light = Design(ClanLAM, 35, 4);
  EXPECT_FLOAT_EQ(light.Totals.TotalTons - Design(ClanMech, 35, 4).Totals.TotalTons, 3.5f);
}

// Entries are taken in installed order. In the last case the first jet gives 1, the booster
// overwrites that with 2 and the second jet makes it 3; the weights simply add up, 0.5 + 11 + 0.5.
TEST(Evaluate, JumpingMovementFromJetsAndBoosters) {
  struct Case {
    int tonnage;
    std::vector<int> ids;
    int jumping;
    float tons;
  };
  const std::vector<Case> cases = {
      {55, {kJumpBoosters2}, 4, 16.0f},
      {60, {kJumpBoosters2}, 3, 18.0f},
      {55, {kJumpBoosters1}, 2, 11.0f},
      {55, {kISJumpJet, kISJumpJet, kISJumpJet}, 3, 1.5f},
      {60, {kISJumpJet, kISJumpJet}, 2, 2.0f},
      {90, {kISJumpJet}, 1, 2.0f},
      // A booster sets the figure and later jets add to it.
      {55, {kISJumpJet, kJumpBoosters1, kISJumpJet}, 3, 12.0f},
  };
  for (const Case& c : cases) {
    MechEditSession s = Design(InnerSphereMech, c.tonnage, 1);
    for (int id : c.ids) s.IE.Insert(id, "RL/LL", 1 << 8);
    Evaluate(s);
    EXPECT_EQ(s.Totals.JumpingMP, c.jumping) << c.tonnage;
    EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, c.tons) << c.tonnage;
  }
}

TEST(Evaluate, HandHeldWeaponsAreResolvedForTheTonnage) {
  MechEditSession s = Design(InnerSphereMech, 55, 4, {{kISHatchet, "RA"}});
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 4.0f);
  EXPECT_EQ(s.FreeCrits.UsedIn("RA"), 3 + 4);
  EXPECT_EQ(s.Totals.TotalDamageLow, 11);
  s.MechTonnage = 100;
  Evaluate(s);
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 7.0f);
  EXPECT_EQ(s.Totals.TotalDamageHigh, 20);
  s.IE.Insert(kISMace, "LA");
  // The mace went in while the design stood at 100 tons, yet its damage comes out for 55. Evaluate
  // works from the current tonnage, not from that at insertion.
  s.MechTonnage = 55;
  Evaluate(s);
  EXPECT_EQ(s.Totals.TotalDamageLow, 11 + 22);
}

// Without weapons that count, the computer weighs nothing and takes no slot, though it stays
// installed. Its 3 tons then follow from the 12.5 tons of Gauss rifle and laser; the LRM-20 adds
// its 5 tons to EquipmentTons only.
TEST(Evaluate, TargetingComputerFollowsTheWeapons) {
  MechEditSession s = Design(ClanMech, 75, 4, {{kTargetingComputer, "LT"}});
  EXPECT_EQ(s.Totals.TargetingComputerTons, 0);
  EXPECT_EQ(s.FreeCrits.UsedIn("LT"), 0);
  s.IE.Insert(kClanGauss, "RT");
  s.IE.Insert(kClanERSmallLaser, "CT");
  s.IE.Insert(kClanLRM20, "RA");  // missiles do not count
  Evaluate(s);
  EXPECT_EQ(s.Totals.TargetingComputerTons, 3);
  EXPECT_EQ(s.FreeCrits.UsedIn("LT"), 3);
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 12.5f + 5.0f + 3.0f);
}

}  // namespace
}  // namespace torva
