/*
 * Checks the figures derived from a whole design: damage per ton, damage integral, rating, cost
 * and combat value, both as numbers and as the text shown. A test builds a design from its type,
 * tonnage and walking speed, adds equipment or sets options, and compares the result with a sum
 * worked out by hand. Evaluate has to run after a change to the design before figures that rest on
 * its totals are read. The expected sums are kept as separate terms, so a mismatch can be traced
 * to one of them.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/advanced_ratios.h"
#include "model/design_figures.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(GroupThousands, InsertsSeparatorsEveryThreeDigitsFromTheRight) {
  struct Case {
    std::string_view in, out;
  };
  // The minus sign must not count as a digit: -250000 has six digits, and a separator placed
  // before the sixth would give -,250,000.
  for (const Case& c : {Case{"250000", "250,000"}, Case{"1500000", "1,500,000"}, Case{"999", "999"}, Case{"1000", "1,000"},
                        Case{"12", "12"}, Case{"", ""}, Case{"-250000", "-250,000"}, Case{"-12", "-12"}})
    EXPECT_EQ(GroupThousands(c.in), c.out) << c.in;
}

TEST(AdvancedInformation, DesignWithoutWeapons) {
  // Without weapons the damage figures are plain zeros, and the rating is left with its movement
  // term alone. Walking 4 means running 6.
  const MechEditSession s = Design(InnerSphereMech, 50, 4);
  const auto lines = AdvancedFiguresOf(s);
  EXPECT_EQ(lines.DamagePerTon, "0.00");
  EXPECT_EQ(lines.DamageIntegral, "0");
  EXPECT_EQ(lines.IntegralPerTon, "0.00");
  EXPECT_EQ(lines.MechRating, "10.00");  // running 6 x 50 / 30
}

TEST(AdvancedInformation, OneMediumLaser) {
  // Damage 5 out to range 9: 9 x 5 + 5 / 2 = 47. Rating: heat is no limit, so
  // 50 x (51 / 156) / 12 x 47 / 75 + 6 x 50 / 30.
  const MechEditSession s = Design(InnerSphereMech, 50, 4, {{kISMediumLaser, "RT"}});
  EXPECT_EQ(DamageIntegral(s), 47);
  EXPECT_FLOAT_EQ(ProtectionFactor(s), 51.0f / 156.0f);
  EXPECT_NEAR(MechRating(s), 10.8536f, 1e-4);
  // The per-ton figures divide by the design's 50 tons: 5 / 50 = 0.10 and 47 / 50 = 0.94.
  const auto lines = AdvancedFiguresOf(s);
  EXPECT_EQ(lines.DamagePerTon, "0.10");
  EXPECT_EQ(lines.DamageIntegral, "47");
  EXPECT_EQ(lines.IntegralPerTon, "0.94");
  EXPECT_EQ(lines.MechRating, "10.85");
}

TEST(AdvancedInformation, DamageRangesShowTwoValues) {
  const MechEditSession s = Design(InnerSphereMech, 50, 4, {{kISLRM20, "RT"}});
  // A weapon with a lower and an upper damage gives two figures: 6 / 50 = 0.12 and 20 / 50 = 0.40.
  EXPECT_EQ(AdvancedFiguresOf(s).DamagePerTon, "0.12 - 0.40");
}

TEST(DamageIntegral, WhatCountsAndHowFar) {
  struct Case {
    const char* what;
    int tonnage;
    std::vector<int> ids;
    int integral;
  };
  // The integral is the area under the damage over range: reach times damage, plus half the damage
  // at the last range, cut to a whole number. The hatchet gives 1 x 11 + 11 / 2 = 16. The 0 in the
  // last row is not its result; the loop works that one out.
  const std::vector<Case> cases = {
      {"artillery adds nothing", 60, {kISArrowIV}, 0},
      {"hatchet at 55 tons: 11 at ranges 0 and 1", 55, {kISHatchet}, 11 + 5},
      {"ELRM-20 reaches 38 with its upper damage", 60, {kISELRM20}, 38 * 20 + 10},
      {"two weapons of different reach", 60, {kISMediumLaser, kISLargeLaser}, 0},
  };
  for (const Case& c : cases) {
    MechEditSession s = Design(InnerSphereMech, c.tonnage, 4);
    for (int id : c.ids) s.IE.Insert(id, "RT");
    Evaluate(s);
    int expected = c.integral;
    // Where the reaches differ the area falls into pieces, with a sloped step between ranges 9 and
    // 10: 117 + 10 + 40 + 4 = 171.
    if (c.ids.size() == 2) {
      // Medium laser 5 to 9, large laser 8 to 15: 13 at 0..9, 8 at 10..15.
      expected = 9 * 13 + (13 + 8) / 2 + 5 * 8 + 8 / 2;
    }
    EXPECT_EQ(DamageIntegral(s), expected) << c.what;
  }
}

TEST(DesignCost, HundredTonXLEngineStaysExact) {
  MechEditSession s = Design(InnerSphereMech, 100, 4);
  // The engine type is set after the design was built, so Evaluate must bring the totals up to
  // date before the cost is read.
  s.XLEngine = true;
  Evaluate(s);
  // 250000 + 200000 + 200000 + 40000 + 46000 + 70000 + 800000000 / 75 + 1200000 + 60000, doubled.
  EXPECT_EQ(DesignCost(s), 2 * (250000 + 200000 + 200000 + 40000 + 46000 + 70000 + 10666666 + 1200000 + 60000));
  // The engine's price, 10666666.67, is cut to a whole number before the doubling: 12732666 x 2 =
  // 25465332. Cutting only at the end would give 25465333.
  EXPECT_EQ(AdvancedFiguresOf(s).DesignCost, "25,465,332");
  // 93 + 600 + 1000 + 600 + 0 + 800 + 800
  EXPECT_EQ(CombatValue(s), 3893);
  EXPECT_EQ(AdvancedFiguresOf(s).CombatValue, "3,893");
}

TEST(DesignCost, OptionsArmourAndInstalledItems) {
  MechEditSession s = Design(InnerSphereMech, 60, 4, {{kISHatchet, "RA"}, {kISAC20Ammo, "RT"}, {kISJumpJet, "RT"}});
  s.TSM = s.EndoSteel = s.DoubleHeatSinks = true;
  s.NumHeatSinks = 12;
  s.Armor.SetKind(FerroFibrousArmor);
  s.Armor.Head = 9;
  s.Armor.CenterTorso = 40;  // 49 points of Ferro-Fibrous: 2.73, so 3 tons
  Evaluate(s);
  // The armour's price and weight rest on this tonnage, so the test stops here if it is wrong.
  ASSERT_FLOAT_EQ(s.Totals.ArmorTons, 3.0f);
  const int sum = 250000 + 120000 + 960000 + 96000 + 27600 + 42000 + 960000 + 12000 + 900000 + 4000 + 60000 +
                  300000 + 10000 + 24000;
  // The sum is scaled by 1 + tonnage / 100, here 1.6, so 3765600 becomes 6024960.
  EXPECT_EQ(DesignCost(s), static_cast<std::int32_t>(sum * 1.6));
  // Structure 61 doubled, engine, doubled heat sinks, 6T, armour, actuators, 8T, TSM, hatchet, jump jet.
  EXPECT_EQ(CombatValue(s), 122 + 180 + 1440 + 360 + 49 + 480 + 480 + 180 + 60 + 60);

  // Only the kind changes, and the combat value is read without another Evaluate: the same 49
  // points now count as 98, and the other terms stay.
  s.Armor.SetKind(BlazerArmor);  // Blazer counts its points twice
  EXPECT_EQ(CombatValue(s), 122 + 180 + 1440 + 360 + 98 + 480 + 480 + 180 + 60 + 60);
}

TEST(MechRating, HeatBeyondTheSinksScalesTheDamageTerm) {
  // Two PPCs: upper heat 20, damage 20 out to range 18, integral 18 x 20 + 20 / 2 = 370. With 10
  // single heat sinks 10 + 5 is not above 20 + 2, so the damage term is scaled by 15 / 22; double
  // heat sinks (20 + 5 > 22) lift the limit.
  constexpr int kISPPC = 6;
  struct Case {
    bool doubleHeatSinks;
    float rating;
    const char* text;
  };
  // Unscaled, the damage term is 6.72 and the movement term 10, together 16.72. With single heat
  // sinks the first becomes 6.72 x 15 / 22 = 4.58, which gives 14.58.
  for (const Case& c : {Case{false, 14.581876754760742f, "14.58"}, Case{true, 16.72008514404297f, "16.72"}}) {
    MechEditSession s = Design(InnerSphereMech, 50, 4, {{kISPPC, "RT"}, {kISPPC, "LT"}});
    s.DoubleHeatSinks = c.doubleHeatSinks;
    Evaluate(s);
    ASSERT_EQ(DamageIntegral(s), 370);
    EXPECT_FLOAT_EQ(MechRating(s), c.rating) << c.doubleHeatSinks;
    EXPECT_EQ(AdvancedFiguresOf(s).MechRating, c.text);
  }
}

TEST(DesignCost, EachTermAtAHundredTons) {
  // At 100 tons the sum is scaled by exactly 2. The plain design, walking 3 (rating 300), 10 heat
  // sinks, no armour: 250000 + 200000 + 200000 + 40000 + 46000 + 70000 + 2000000 (engine) +
  // 900000 (gyro) + 60000 (heat sinks).
  constexpr std::int32_t kPlain = 3766000;
  // A row holds one change to the plain design and what it adds to the sum before the doubling;
  // the amount is negative where the change saves money.
  struct Case {
    const char* what;
    void (*change)(MechEditSession&);
    std::int32_t added;
  };
  // The amounts are differences from the plain design. The XL engine costs 8000000 in place of
  // 2000000, so it adds 6000000. Double heat sinks take away the 60000 paid for the ten single
  // ones. MASC is 1000 x 100 x 3 x 5 = 1500000.
  const std::vector<Case> cases = {
      {"plain", [](MechEditSession&) {}, 0},
      {"XL engine: 300 x 100 x 20000 / 75", [](MechEditSession& s) { s.XLEngine = true; }, 6000000},
      {"walking 4: engine and a fourth gyro ton", [](MechEditSession& s) { s.WalkingMP = 4; }, 666666 + 300000},
      {"TSM", [](MechEditSession& s) { s.TSM = true; }, 1400000},
      {"Endo Steel", [](MechEditSession& s) { s.EndoSteel = true; }, 120000},
      {"no hands", [](MechEditSession& s) { s.Actuators.LeftHand = s.Actuators.RightHand = false; }, -16000},
      {"double heat sinks: only those above 10 cost", [](MechEditSession& s) { s.DoubleHeatSinks = true; }, -60000},
      {"MASC: 1000 x T x W x its 5 tons", [](MechEditSession& s) { s.MASC = true; }, 1500000},
      {"three jump jets: 200 x T x 3 x 3 and their price",
       [](MechEditSession& s) {
         // The jets' term grows with the square of their number, 200 x 100 x 3 x 3 = 180000, so
         // three are inserted to tell it from one that grows evenly.
         for (int i = 0; i < 3; ++i) s.IE.Insert(kISJumpJet, "RT");
       },
       180000 + 3 * 24000},
      {"2 tons of normal armour", [](MechEditSession& s) { s.Armor.CenterTorso = 32; }, 20000},
      {"2 tons of Ferro-Fibrous (1.79)",
       [](MechEditSession& s) {
         // 32 points fill 2 tons of normal armour but only 1.79 of Ferro-Fibrous, which rounds up
         // to the same 2 tons at twice the price.
         s.Armor.CenterTorso = 32;
         s.Armor.SetKind(FerroFibrousArmor);
       },
       40000},
      {"2 tons of Blazer",
       [](MechEditSession& s) {
         s.Armor.CenterTorso = 32;
         s.Armor.SetKind(BlazerArmor);
       },
       40000},
      {"a lot of AC/20 ammunition", [](MechEditSession& s) { s.IE.Insert(kISAC20Ammo, "LT"); }, 10000},
  };
  for (const Case& c : cases) {
    // A fresh design for each row keeps the changes from adding up.
    MechEditSession s = Design(InnerSphereMech, 100, 3);
    c.change(s);
    Evaluate(s);
    EXPECT_EQ(DesignCost(s), 2 * (kPlain + c.added)) << c.what;
  }
}

TEST(HalfStructure, FrontLegsTakeTheLegColumn) {
  // Paired parts count once, so the terms are head, centre torso, one side torso, one arm and one
  // leg. Their sum, 51, is the 51 of the protection factor above.
  EXPECT_EQ(HalfStructure(StructureRow(50), 50, InnerSphereMech), 3 + 16 + 12 + 8 + 12);
  // Only the fourth term differs: the front legs take 12 from the leg column instead of the arm's
  // 8, and the sum rises to 55.
  EXPECT_EQ(HalfStructure(StructureRow(50), 50, ClanFourLegged), 3 + 16 + 12 + 12 + 12);
}

}  // namespace
}  // namespace torva
