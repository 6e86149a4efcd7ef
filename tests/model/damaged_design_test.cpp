/*
 * Stores ids, locations and field values that the edit rules would refuse, then checks that
 * evaluation, cost and edits still give sound figures. Each design starts from Design, which has
 * already evaluated it once. The tests then write to the list or the fields directly, so Evaluate
 * must run again before the totals or the slot table are read.
 */
#include <gtest/gtest.h>

#include "design_builder.h"
#include "model/advanced_ratios.h"
#include "model/design_figures.h"
#include "model/design_edits.h"
#include "model/locations.h"

namespace torva {
namespace {

using namespace torva::testing;

// InsertValue takes the stored number rather than a name: location index in the low byte, first
// count of a split in the high byte. That lets a test store values no location name yields.
void Place(MechEditSession& s, int id, std::int16_t location) { s.IE.InsertValue(id, location); }

TEST(DamagedDesign, ForeignIdsAreSkippedAndCountedNowhere) {
  MechEditSession clean = Design(InnerSphereMech, 50, 4, {{kISMediumLaser, "RT"}});
  MechEditSession s = Design(InnerSphereMech, 50, 4);
  for (int foreign : {-2, 305, 9999, -32768}) Place(s, foreign, 5);
  Place(s, kISMediumLaser, 5);
  Evaluate(s);
  EXPECT_EQ(s.Totals.CritsUsed, clean.Totals.CritsUsed);
  EXPECT_FLOAT_EQ(s.Totals.TotalTons, clean.Totals.TotalTons);
  // The single medium laser's heat; the four foreign ids add none.
  EXPECT_EQ(s.Totals.TotalHeatLow, 3);
  EXPECT_EQ(DesignCost(s), DesignCost(clean));
  EXPECT_EQ(CombatValue(s), CombatValue(clean));
  EXPECT_FALSE(HasJumpJet(s));
}

TEST(DamagedDesign, LocationsNamingNothingAddTheirSlotsNowhere) {
  MechEditSession s = Design(InnerSphereMech, 50, 4);
  const int usedBefore = s.Totals.CritsUsed;
  for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{23}, std::int16_t{0x7F}, std::int16_t{0x0180}})
    Place(s, kISMediumLaser, bad);
  Place(s, kISAC20Ammo, 0x0B);  // ammunition at "H/RT" counts in "H/", which is no row
  Evaluate(s);
  EXPECT_EQ(s.Totals.CritsUsed, usedBefore);
  // Four lasers and one ammunition lot at one slot each. The equipment sum counts them even though
  // no row of the slot table does, which is why CritsUsed stays put.
  EXPECT_EQ(s.Totals.EquipmentCrits, 5);
  EXPECT_FLOAT_EQ(s.Totals.EquipmentTons, 5.0f);
  EXPECT_EQ(s.IE.GetLocation(0), "");
}

TEST(DamagedDesign, SplitCountsOutsideTheItemKeepEveryLocationAtZeroOrMore) {
  for (int first : {-1, -128, 11, 127}) {
    MechEditSession s = Design(InnerSphereMech, 50, 4);
    // -128 and 127 are the ends of the signed high byte; 11 is one more than the AC/20's ten
    // slots.
    Place(s, kISAC20, static_cast<std::int16_t>(LocRLRT | (first << 8)));
    Evaluate(s);
    for (const FreeCritRow& row : s.FreeCrits.Rows) EXPECT_GE(row.Used, 0) << first;
    EXPECT_EQ(s.FreeCrits.UsedIn("RL") + s.FreeCrits.UsedIn("RT"), 10) << first;
  }
}

TEST(DamagedDesign, EntriesAfterTheFirstEmptyOneAreNotWalked) {
  MechEditSession s = Design(InnerSphereMech, 50, 4, {{kISMediumLaser, "RT"}});
  // Written past Insert to leave a gap: entry 0 is the laser, 1 to 4 are empty, so the walk ends
  // at 1.
  s.IE.EIL[5] = {kISAC20, std::int16_t{LocLT}};
  Evaluate(s);
  EXPECT_EQ(s.Totals.EquipmentCrits, 1);
  EXPECT_FALSE(s.IE.IsNull(5));
}

TEST(DamagedDesign, SlotCountsDoNotWrapAround) {
  MechEditSession s = Design(InnerSphereMech, 100, 1);
  for (int i = 0; i < kEquipmentListSize; ++i) Place(s, kISAC20, LocRT);
  Evaluate(s);
  // 53 entries x 10 slots, more than a byte could hold.
  EXPECT_EQ(s.Totals.EquipmentCrits, 530);
  EXPECT_GT(s.Totals.CritsUsed, 530);
  EXPECT_LT(s.Totals.CritsLeft, -400);
  EXPECT_EQ(s.Totals.TotalHeatHigh, 53 * 7);
  EXPECT_FALSE(RefreshDesign(s, false));
}

TEST(DamagedDesign, FieldsOutsideTheirRangesNeverCrash) {
  struct Case {
    int tonnage, walking, heatSinks, type, level;
  };
  for (const Case& c : {Case{0, 0, 0, 0, 0}, Case{255, 255, 255, 9, 3}, Case{13, 7, 3, 255, 0}, Case{100, 200, 40, 5, 2}}) {
    MechEditSession s = Design(InnerSphereMech, 50, 4, {{kISHatchet, "RA"}, {kISJumpJet, "RT"}, {kISELRM20, "LT"}});
    s.MechTonnage = static_cast<std::uint8_t>(c.tonnage);
    s.WalkingMP = static_cast<std::uint8_t>(c.walking);
    s.NumHeatSinks = static_cast<std::uint8_t>(c.heatSinks);
    s.RulesLevel = static_cast<std::uint8_t>(c.level);
    s.MASC = true;
    ApplyMechType(s, c.type);
    Evaluate(s);
    EXPECT_FALSE(AdvancedFiguresOf(s).DesignCost.empty());
    // The outcomes are ignored on purpose: these edits only have to return.
    ChangeMechType(s, 1);
    RaiseTonnage(s);
    LowerWalkingMP(s);
    SetRulesLevel(s, 1);
  }
}

}  // namespace
}  // namespace torva
