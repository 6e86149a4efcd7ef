/*
 * Takes an edit session from creation to destruction and checks what the design looks like at each
 * stage. SetDefaults or Design fills a session, ApplyMechType sets its type with the capacities,
 * actuators and armour that go with it, and Evaluate or RefreshDesign brings the totals up to
 * date. The slot capacity is already right straight after ApplyMechType, while slots used and left
 * are read after an evaluation. TypeChoices is tested apart, as a function of the session's type
 * and rules level.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/type_choices.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(Session, NewDesignIsATenTonClanMech) {
  auto session = CreateSession(7);
  ASSERT_NE(session, nullptr);
  MechEditSession& s = *session;
  EXPECT_EQ(s.Window, 7u);
  ApplyMechType(s, ClanMech);
  // Neither setting the type nor this refresh may mark the design as changed; the check of Changed
  // below holds both to that.
  ASSERT_TRUE(RefreshDesign(s, false));
  EXPECT_EQ(s.MechType, ClanMech);
  EXPECT_EQ(s.MechTonnage, 10);
  EXPECT_EQ(s.WalkingMP, 1);
  EXPECT_EQ(s.NumHeatSinks, 10);
  EXPECT_EQ(s.RulesLevel, 3);
  EXPECT_EQ(s.Armor.TotalPoints(), 0);
  EXPECT_EQ(s.Actuators.Count(), 6);
  EXPECT_FALSE(s.Changed);
  // The three slot totals must agree: 53 slots less 16 used leave 37.
  EXPECT_EQ(s.Totals.CritCapacity, 53);
  EXPECT_EQ(s.Totals.CritsUsed, 16);
  EXPECT_EQ(s.Totals.CritsLeft, 37);
  EXPECT_EQ(s.Totals.RunningMP, 2);
  EXPECT_EQ(s.Totals.JumpingMP, 0);
  // The caller's own pointer is null after this call, so s must not be used from here on.
  DestroySession(session);
  EXPECT_EQ(session, nullptr);
}

TEST(Session, DefaultsUndoAWholeDesign) {
  MechEditSession s = Design(InnerSphereFourLegged, 60, 4, {{kISMediumLaser, "RT"}});
  // Every flag is turned away from its default, so one that SetDefaults forgot to reset would show
  // below.
  s.XLEngine = s.EndoSteel = s.DoubleHeatSinks = s.MASC = s.Changed = true;
  s.Armor.SetMaximum(s.Frame());
  s.Armor.SetKind(BlazerArmor);
  s.RulesLevel = 1;
  s.SavedIE = s.IE;
  s.FileName = "KEEP.MEC";
  SetDefaults(s);
  ApplyMechType(s, ClanMech);
  Evaluate(s);
  // The yardstick is a session that never held a design, taken through the same three calls.
  MechEditSession fresh;
  SetDefaults(fresh);
  ApplyMechType(fresh, ClanMech);
  Evaluate(fresh);
  EXPECT_EQ(s.IE.UsedCount(), 0);
  EXPECT_EQ(s.SavedIE.UsedCount(), 0);
  EXPECT_EQ(s.Armor, fresh.Armor);
  EXPECT_EQ(s.Actuators, fresh.Actuators);
  EXPECT_EQ(s.Totals.CritsLeft, 37);
  EXPECT_EQ(s.RulesLevel, 3);
  EXPECT_FALSE(s.Changed || s.XLEngine || s.EndoSteel || s.DoubleHeatSinks || s.MASC);
  EXPECT_EQ(s.FileName, "KEEP.MEC");  // the window sets it, not the defaults
}

TEST(ApplyMechType, CapacitiesActuatorsArmourKindAndClamp) {
  MechEditSession s = Design(InnerSphereMech, 50, 4);
  s.Armor.SetMaximum({50, InnerSphereFourLegged});  // arms at the front-leg maximum 24
  s.Armor.SetKind(GlazedArmor);

  // Against the 53 slots of a two-legged design, each front leg has 2 slots where an arm has 11: 2
  // x 9 = 18 fewer, so 35.
  ApplyMechType(s, InnerSphereFourLegged);
  EXPECT_EQ(s.Totals.CritCapacity, 35);
  EXPECT_EQ(s.FreeCrits.CapacityOf("RA"), 2);
  EXPECT_EQ(s.FreeCrits.CapacityOf("LA"), 2);
  EXPECT_EQ(s.Actuators.Count(), 0);
  EXPECT_TRUE(s.Armor.IsGlazed());
  EXPECT_EQ(s.Armor.RLArm, 24);

  ApplyMechType(s, ClanMech);
  EXPECT_EQ(s.Totals.CritCapacity, 53);
  EXPECT_EQ(s.FreeCrits.CapacityOf("LA"), 11);
  EXPECT_EQ(s.Actuators.Count(), 0);  // legs do not grow actuators back
  EXPECT_TRUE(s.Armor.IsNormal());    // a Clan design holds no Glazed armour
  EXPECT_EQ(s.Armor.RLArm, 16);       // clamped to the arm maximum

  // Ferro-Fibrous is open to both technologies, so it outlives the change that cost the design its
  // Glazed armour.
  s.Armor.SetKind(FerroFibrousArmor);
  ApplyMechType(s, InnerSphereMech);
  EXPECT_TRUE(s.Armor.IsFerroFibrous());
}

TEST(ApplyMechType, AWindowlessSessionGetsTheSameDesignEffects) {
  MechEditSession printed;  // multi-print loads designs into a session without a window
  SetDefaults(printed);
  ASSERT_FALSE(printed.HasWindow());
  ApplyMechType(printed, ClanFourLegged);
  Evaluate(printed);
  EXPECT_EQ(printed.Totals.CritCapacity, 35);
  EXPECT_EQ(printed.Actuators.Count(), 0);
}

TEST(TypeChoices, BoxesFollowTypeAndLevel) {
  struct Case {
    int type;
    int level;
    std::vector<std::string_view> kinds;
    std::vector<std::string_view> levels;
    // An index into levels, not the level itself: a Clan list starts at "Level 2", so level 2 is
    // entry 0.
    int levelSelection;
    // The one flag options stands for four boxes that appear together: Endo Steel, XL engine, MASC
    // and double heat sinks.
    bool tsm, options, actuators;
  };
  const std::vector<Case> cases = {
      {InnerSphereMech, 1, {"Normal"}, {"Level 1", "Level 2", "Level 3"}, 0, false, false, true},
      {InnerSphereMech, 2, {"Normal", "Ferro-Fibrous"}, {"Level 1", "Level 2", "Level 3"}, 1, true, true, true},
      {InnerSphereFourLegged, 3, {"Normal", "Ferro-Fibrous", "Blazer", "Glazed"}, {"Level 1", "Level 2", "Level 3"},
       2, true, true, false},
      {ClanMech, 2, {"Normal", "Ferro-Fibrous"}, {"Level 2", "Level 3"}, 0, false, true, true},
      {ClanLAM, 3, {"Normal", "Ferro-Fibrous"}, {"Level 2", "Level 3"}, 1, false, true, true},
  };
  for (const Case& c : cases) {
    // Each case gets its own design, whose armour is still Normal; that is why the armour
    // selection is entry 0 throughout.
    MechEditSession s = Design(c.type, 50, 4);
    s.RulesLevel = static_cast<std::uint8_t>(c.level);
    const TypeChoices choices = ChoicesFor(s);
    EXPECT_EQ(choices.ArmorKinds, c.kinds) << c.type << "/" << c.level;
    EXPECT_EQ(choices.ArmorSelection, 0);
    EXPECT_EQ(choices.RulesLevels, c.levels);
    EXPECT_EQ(choices.RulesLevelSelection, c.levelSelection);
    EXPECT_EQ(choices.ShowTSM, c.tsm);
    EXPECT_EQ(choices.ShowEndoSteel, c.options);
    EXPECT_EQ(choices.ShowXLEngine, c.options);
    EXPECT_EQ(choices.ShowMASC, c.options);
    EXPECT_EQ(choices.ShowDoubleHeatSinks, c.options);
    EXPECT_EQ(choices.ShowArmActuators, c.actuators);
  }
  EXPECT_EQ(RulesLevelOfEntry("Level 2"), 2);
  EXPECT_EQ(RulesLevelOfEntry(""), 0);
  EXPECT_EQ(MechTypeLongName(4), "IS 4-legged Mech");
  EXPECT_EQ(MechTypeShortName(5), "Clan 4-legged");
  // A number that has no type gives an empty name, not a failure.
  EXPECT_TRUE(MechTypeLongName(6).empty());
}

}  // namespace
}  // namespace torva
