/*
 * Drives the edit functions on designs from Design and checks the outcome, the message and the
 * state left behind. An edit is either accepted with the totals evaluated anew, or refused with
 * the design put back as it was. Refusals come from fixed limits, from options that exclude each
 * other, or from the slot rule. FullFiftyTonner supplies a design with no slot to spare, so that
 * an edit needing even one more slot must be undone.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/design_edits.h"

namespace torva {
namespace {

using namespace torva::testing;

// A 50-ton Inner Sphere design with every slot in use: 10 heat sinks outside the engine.
MechEditSession FullFiftyTonner() {
  // Slots: 20 for the two AC/20s, 10 for the two LRM-20s, 7 for the lasers and 6 for the actuators
  // make 43; the 10 heat sinks outside bring it to 53.
  MechEditSession s = Design(InnerSphereMech, 50, 4,
                             {{kISAC20, "RT"}, {kISAC20, "LT"}, {kISLRM20, "RA"}, {kISLRM20, "LA"},
                              {kISMediumLaser, "CT"}, {kISMediumLaser, "CT"}, {kISMediumLaser, "H"},
                              {kISMediumLaser, "RL"}, {kISMediumLaser, "RL"}, {kISMediumLaser, "LL"},
                              {kISMediumLaser, "LL"}});
  // Rating 50 x 4 = 200 holds 8 heat sinks, leaving 10 of the 18 outside. The field is set after
  // Design evaluated, so the totals need a second Evaluate.
  s.NumHeatSinks = 18;
  Evaluate(s);
  return s;
}

TEST(Tonnage, SpinLimits) {
  struct Case {
    int type, tonnage, walking;
    bool up;
    bool accepted;
    int after;
  };
  // Engine ratings end at 400: 50 tons at walking 8 is already there, and 55 x 8 = 440 is refused.
  // The LAM stops at 55 tons, other designs at 100, and 10 is the least.
  for (const Case& c : {Case{InnerSphereMech, 95, 4, true, true, 100}, Case{InnerSphereMech, 100, 4, true, false, 100},
                        Case{InnerSphereMech, 50, 8, true, false, 50}, Case{InnerSphereLAM, 55, 4, true, false, 55},
                        Case{InnerSphereLAM, 50, 4, true, true, 55}, Case{ClanMech, 10, 1, false, false, 10},
                        Case{ClanMech, 15, 1, false, true, 10}}) {
    MechEditSession s = Design(c.type, c.tonnage, c.walking);
    const EditOutcome outcome = c.up ? RaiseTonnage(s) : LowerTonnage(s);
    EXPECT_EQ(outcome.Accepted, c.accepted) << c.tonnage;
    // Running into a limit is refused silently; only rules the user has to resolve carry a
    // message.
    EXPECT_FALSE(outcome.Message.has_value());
    EXPECT_EQ(s.MechTonnage, c.after) << c.tonnage;
  }
}

TEST(Tonnage, CommandConsoleHoldsTheDesignAtSixtyTons) {
  MechEditSession s = Design(InnerSphereMech, 60, 4, {{kISCommandConsole, "H/CT", 1}});
  const EditOutcome outcome = LowerTonnage(s);
  EXPECT_FALSE(outcome.Accepted);
  ASSERT_TRUE(outcome.Message.has_value());
  EXPECT_EQ(outcome.Message->Text, kCommandConsoleTonnageMessage);
  EXPECT_EQ(s.MechTonnage, 60);

  // The same step without the console, to show that the console alone caused the refusal.
  MechEditSession without = Design(InnerSphereMech, 60, 4);
  EXPECT_TRUE(LowerTonnage(without).Accepted);
  EXPECT_EQ(without.MechTonnage, 55);
}

TEST(Tonnage, RaisingIsUndoneWhenAHandWeaponOutgrowsItsArm) {
  // 45 tons: hatchet 3 slots, with 3 actuators and an LRM-20 the arm is full at 11.
  MechEditSession s = Design(InnerSphereMech, 45, 4, {{kISHatchet, "RA"}, {kISLRM20, "RA"}});
  ASSERT_EQ(s.FreeCrits.FreeIn("RA"), 0);
  // At 50 tons the hatchet needs a fourth slot, which makes 3 + 4 + 5 = 12 in an arm of 11.
  EXPECT_FALSE(RaiseTonnage(s).Accepted);
  EXPECT_EQ(s.MechTonnage, 45);
  // The hatchet's weight follows the tonnage, so 3 tons shows that the undo also evaluated the
  // design again.
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 3.0f + 10.0f);
  EXPECT_FALSE(s.FreeCrits.AnyOverfull());
}

TEST(Tonnage, LoweringClampsTheArmourAndAnUndoPutsItBack) {
  MechEditSession roomy = Design(InnerSphereMech, 50, 4);
  roomy.Armor.SetMaximum(roomy.Frame());
  ASSERT_TRUE(LowerTonnage(roomy).Accepted);
  EXPECT_EQ(roomy.Armor.RLArm, 14);  // 2 x arm structure 7 at 45 tons
  // Front and rear share one maximum: 2 x centre torso structure 14.
  EXPECT_EQ(roomy.Armor.CenterTorso + roomy.Armor.CenterTorsoRear, 28);

  // Rating 180 keeps one heat sink fewer inside the engine: the full design breaks the slot rule.
  MechEditSession full = FullFiftyTonner();
  // At 45 tons 180 / 25 = 7 heat sinks fit inside and 11 stay outside, one slot more than the
  // design has.
  full.Armor.SetMaximum(full.Frame());
  ASSERT_EQ(full.Totals.CritsLeft, 0);
  // Lowering the tonnage also cuts the armour to the smaller maximum, so the undo has to restore
  // the points as well as the tonnage.
  const ArmorAllocation armour = full.Armor;
  EXPECT_FALSE(LowerTonnage(full).Accepted);
  EXPECT_EQ(full.MechTonnage, 50);
  EXPECT_EQ(full.Armor, armour);
  EXPECT_EQ(full.Totals.CritsLeft, 0);
}

TEST(WalkingMP, LimitsAndTheJumpRule) {
  // 100 x 5 would be rating 500, beyond the largest engine of 400.
  MechEditSession engineLimit = Design(InnerSphereMech, 100, 4);
  EXPECT_FALSE(RaiseWalkingMP(engineLimit).Accepted);
  MechEditSession slow = Design(InnerSphereMech, 50, 1);
  EXPECT_FALSE(LowerWalkingMP(slow).Accepted);
  EXPECT_TRUE(RaiseWalkingMP(slow).Accepted);
  EXPECT_EQ(slow.WalkingMP, 2);

  MechEditSession jets = Design(InnerSphereMech, 50, 4);
  // Four jets give jump 4, equal to walking 4; walking 3 would fall below the jump.
  for (int i = 0; i < 4; ++i) jets.IE.Insert(kISJumpJet, "RT");
  Evaluate(jets);
  const EditOutcome refused = LowerWalkingMP(jets);
  EXPECT_FALSE(refused.Accepted);
  ASSERT_TRUE(refused.Message.has_value());
  EXPECT_EQ(refused.Message->Text, "You must first decrease jump MP before you can decrease walking MP.");
  EXPECT_EQ(jets.WalkingMP, 4);

  // Three jets left, so walking 3 just meets the rule.
  jets.IE.Delete(0);
  Evaluate(jets);
  EXPECT_TRUE(LowerWalkingMP(jets).Accepted);
  EXPECT_EQ(jets.WalkingMP, 3);

  // Boosters give jump 4 at 50 tons whatever the walking MP, so the jump rule does not hold
  // walking back.
  MechEditSession boosted = Design(InnerSphereMech, 50, 2, {{kJumpBoosters2, "RL/LL", 2}});
  ASSERT_EQ(boosted.Totals.JumpingMP, 4);
  EXPECT_TRUE(LowerWalkingMP(boosted).Accepted);
  EXPECT_EQ(boosted.WalkingMP, 1);
}

TEST(WalkingMP, LoweringIsUndoneWhenTheEngineHoldsFewerHeatSinks) {
  // Walking 4 -> 5 at 50 tons gives rating 250: 10 heat sinks inside, 2 slots freed.
  MechEditSession full = FullFiftyTonner();
  EXPECT_TRUE(RaiseWalkingMP(full).Accepted);
  EXPECT_EQ(full.Totals.CritsLeft, 2);
  // These fill the two freed slots. No Evaluate is needed here, as the next edit evaluates the
  // design itself.
  full.IE.Insert(kISMediumLaser, "RT");
  full.IE.Insert(kISMediumLaser, "RT");
  // Down again puts the two heat sinks back outside: now broken, so undone.
  EXPECT_FALSE(LowerWalkingMP(full).Accepted);
  // The undo restores the walking MP but keeps the equipment: 11 entries and the two lasers.
  EXPECT_EQ(full.IE.UsedCount(), 13);
  EXPECT_EQ(full.WalkingMP, 5);
}

TEST(HeatSinks, LimitsAndUndo) {
  MechEditSession s = Design(ClanMech, 50, 4);
  // A new design has 10 heat sinks, the least allowed; 40 is the most.
  EXPECT_FALSE(LowerHeatSinks(s).Accepted);
  s.NumHeatSinks = 40;
  EXPECT_FALSE(RaiseHeatSinks(s).Accepted);
  EXPECT_TRUE(LowerHeatSinks(s).Accepted);
  EXPECT_EQ(s.NumHeatSinks, 39);

  MechEditSession full = FullFiftyTonner();
  // The engine is full at 8, so a 19th heat sink would need a 54th slot.
  EXPECT_FALSE(RaiseHeatSinks(full).Accepted);
  EXPECT_EQ(full.NumHeatSinks, 18);
  // The design is marked changed although the edit was refused.
  EXPECT_TRUE(full.Changed);
}

TEST(Options, MascAndTripleStrengthMyomerExcludeEachOther) {
  MechEditSession s = Design(InnerSphereMech, 55, 4);
  ASSERT_TRUE(SetTSM(s, true).Accepted);
  const EditOutcome masc = SetMASC(s, true);
  EXPECT_FALSE(masc.Accepted);
  ASSERT_TRUE(masc.Message.has_value());
  EXPECT_EQ(masc.Message->Text, "MASC and Triple Strength Myomer incompatible.");
  EXPECT_FALSE(s.MASC);
  EXPECT_TRUE(s.TSM);

  ASSERT_TRUE(SetTSM(s, false).Accepted);
  ASSERT_TRUE(SetMASC(s, true).Accepted);
  // 55 / 20 = 2.75, rounded to 3.
  EXPECT_EQ(s.Totals.MASCTons, 3);
  const EditOutcome tsm = SetTSM(s, true);
  EXPECT_FALSE(tsm.Accepted);
  EXPECT_EQ(tsm.Message->Text, kMascTsmMessage);
  EXPECT_FALSE(s.TSM);
}

TEST(Options, AnOptionThatBreaksTheSlotRuleIsUndone) {
  MechEditSession full = FullFiftyTonner();
  // The same design goes through the whole loop, so each undo must be complete or the next option
  // would start from a changed state.
  for (auto set : {SetEndoSteel, SetXLEngine, SetDoubleHeatSinks, SetTSM}) {
    EXPECT_FALSE(set(full, true).Accepted);
    EXPECT_GE(full.Totals.CritsLeft, 0);
  }
  EXPECT_FALSE(full.EndoSteel || full.XLEngine || full.DoubleHeatSinks || full.TSM);
}

TEST(ArmorKind, OfferedKindsOnlyAndTheSlotRule) {
  MechEditSession clan = Design(ClanMech, 50, 4);
  EXPECT_FALSE(SetArmorKind(clan, BlazerArmor).Accepted);
  EXPECT_TRUE(SetArmorKind(clan, FerroFibrousArmor).Accepted);
  // Two heat sinks outside the engine (10 - 200 / 25), six actuators and seven slots of Clan
  // ferro-fibrous armour.
  EXPECT_EQ(clan.Totals.CritsUsed, 2 + 6 + 7);

  MechEditSession levelTwo = Design(InnerSphereMech, 50, 4);
  // Glazed armour is not offered at rules level 2, so the refusal comes from the level and not
  // from lack of slots.
  levelTwo.RulesLevel = 2;
  EXPECT_FALSE(SetArmorKind(levelTwo, GlazedArmor).Accepted);

  MechEditSession full = FullFiftyTonner();
  EXPECT_FALSE(SetArmorKind(full, FerroFibrousArmor).Accepted);
  EXPECT_TRUE(full.Armor.IsNormal());
}

TEST(ArmorSteps, RaiseLowerAndMaximumMarkTheDesignChanged) {
  MechEditSession s = Design(InnerSphereMech, 100, 4);
  // There are no points to take off, yet the attempt still marks the design changed.
  EXPECT_FALSE(LowerArmor(s, ArmorPart::Head).Accepted);
  EXPECT_TRUE(s.Changed);
  EXPECT_TRUE(RaiseArmor(s, ArmorPart::CenterTorsoRear).Accepted);
  EXPECT_EQ(s.Armor.CenterTorsoRear, 1);
  // One point is 1 / 16 = 0.0625 ton, rounded up to the next half ton.
  EXPECT_FLOAT_EQ(s.Totals.ArmorTons, 0.5f);
  EXPECT_TRUE(MaximizeArmor(s).Accepted);
  EXPECT_EQ(s.Armor.TotalPoints(), 307);
  EXPECT_FLOAT_EQ(s.Totals.ArmorTons, 19.5f);  // 307 / 16 = 19.19
}

TEST(MascLocation, TheChoiceIsKeptWhileOffered) {
  MechEditSession s = Design(InnerSphereMech, 55, 4);
  SetMASC(s, true);
  ASSERT_TRUE(ChooseMASCLocation(s, "RA").Accepted);
  EXPECT_EQ(s.MASCLocation.view(), "RA");
  // Three arm actuators and three MASC slots at 55 tons.
  EXPECT_EQ(s.FreeCrits.UsedIn("RA"), 3 + 3);
  // The head has one slot and MASC needs three, so it is not offered and the choice falls back to
  // the first location that is.
  ChooseMASCLocation(s, "H");
  EXPECT_EQ(s.MASCLocation.view(), "LT");
}

}  // namespace
}  // namespace torva
