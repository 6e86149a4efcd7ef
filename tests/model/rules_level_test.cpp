/*
 * Covers SetRulesLevel, which moves a design between rules levels 1 to 3. Lowering is refused
 * while armour, engine, structure or an installed weapon needs a higher level, and the message
 * then depends on the level asked for. Raising skips that check, and Clan designs cannot go below
 * 2. A refusal leaves both RulesLevel and Changed as they were.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/design_edits.h"

namespace torva {
namespace {

using namespace torva::testing;

TEST(SetRulesLevel, LoweringIsRefusedWhileHigherTechnologyIsInUse) {
  struct Case {
    const char* what;
    void (*set)(MechEditSession&);
    int level;
    std::string_view message;  // empty: taken
  };
  // Most features appear with a level that still allows them or with one that does not. The Ultra
  // AC/2, a level-3 weapon, is tried at both lower levels: the refusal names the requested level,
  // not the weapon's own, so it gives kLevel2Message for 2 and kLevel1Message for 1.
  const std::vector<Case> cases = {
      {"ferro-fibrous to 2", [](MechEditSession& s) { s.Armor.SetKind(FerroFibrousArmor); }, 2, ""},
      {"ferro-fibrous to 1", [](MechEditSession& s) { s.Armor.SetKind(FerroFibrousArmor); }, 1, kLevel1Message},
      {"blazer to 2", [](MechEditSession& s) { s.Armor.SetKind(BlazerArmor); }, 2, kLevel2Message},
      {"XL engine to 1", [](MechEditSession& s) { s.XLEngine = true; }, 1, kLevel1Message},
      {"MASC to 1", [](MechEditSession& s) { s.MASC = true; }, 1, kLevel1Message},
      {"Endo Steel to 1", [](MechEditSession& s) { s.EndoSteel = true; }, 1, kLevel1Message},
      {"double heat sinks to 1", [](MechEditSession& s) { s.DoubleHeatSinks = true; }, 1, kLevel1Message},
      {"TSM to 1", [](MechEditSession& s) { s.TSM = true; }, 1, kLevel1Message},
      {"Endo Steel to 2", [](MechEditSession& s) { s.EndoSteel = true; }, 2, ""},
      {"glazed to 2", [](MechEditSession& s) { s.Armor.SetKind(GlazedArmor); }, 2, kLevel2Message},
      {"level-2 weapon to 1", [](MechEditSession& s) { s.IE.Insert(kISArrowIV, "RT"); }, 1, kLevel1Message},
      {"level-3 weapon to 2", [](MechEditSession& s) { s.IE.Insert(kISUltraAC2, "RT"); }, 2, kLevel2Message},
      {"level-3 weapon to 1", [](MechEditSession& s) { s.IE.Insert(kISUltraAC2, "RT"); }, 1, kLevel1Message},
      {"level-1 weapons to 1", [](MechEditSession& s) { s.IE.Insert(kISMediumLaser, "RT"); }, 1, ""},
      {"level-2 weapon to 2", [](MechEditSession& s) { s.IE.Insert(kISArrowIV, "RT"); }, 2, ""},
      // Ammunition is not looked at.
      {"level-3 ammunition to 1", [](MechEditSession& s) { s.IE.Insert(235, "RT"); }, 1, ""},
  };
  for (const Case& c : cases) {
    // A new design for each case starts at level 3 with Changed false, which the refusal checks
    // below rely on.
    MechEditSession s = Design(InnerSphereMech, 50, 4);
    c.set(s);
    const EditOutcome outcome = SetRulesLevel(s, c.level);
    if (c.message.empty()) {
      EXPECT_TRUE(outcome.Accepted) << c.what;
      EXPECT_EQ(s.RulesLevel, c.level) << c.what;
      EXPECT_TRUE(s.Changed) << c.what;
    } else {
      EXPECT_FALSE(outcome.Accepted) << c.what;
      // ASSERT rather than EXPECT, because the next line dereferences the optional. A failure here
      // ends the whole test, so later cases do not run.
      ASSERT_TRUE(outcome.Message.has_value()) << c.what;
      EXPECT_EQ(outcome.Message->Text, c.message) << c.what;
      EXPECT_EQ(s.RulesLevel, 3) << c.what;
      EXPECT_FALSE(s.Changed) << c.what;
    }
  }
}

TEST(SetRulesLevel, RaisingIsAlwaysTakenAndClanDesignsStayAtTwoOrAbove) {
  MechEditSession s = Design(InnerSphereMech, 50, 4);
  s.RulesLevel = 1;
  s.Armor.SetKind(BlazerArmor);  // inconsistent, as a damaged record could be
  // Blazer armour blocks lowering to 2, as the table above shows, but the same level is accepted
  // when it is reached from below.
  EXPECT_TRUE(SetRulesLevel(s, 2).Accepted);
  EXPECT_EQ(s.RulesLevel, 2);

  MechEditSession clan = Design(ClanMech, 50, 4);
  EXPECT_TRUE(SetRulesLevel(clan, 2).Accepted);
  EXPECT_FALSE(SetRulesLevel(clan, 1).Accepted);
  // 4 is above the highest level, so it is refused although it would be a raise.
  EXPECT_FALSE(SetRulesLevel(clan, 4).Accepted);
  EXPECT_EQ(clan.RulesLevel, 2);
}

// The call counts as accepted, but the design is not marked as changed.
TEST(SetRulesLevel, TheSameLevelChangesNothing) {
  MechEditSession s = Design(InnerSphereMech, 50, 4);
  EXPECT_TRUE(SetRulesLevel(s, 3).Accepted);
  EXPECT_FALSE(s.Changed);
}

}  // namespace
}  // namespace torva
