// What the figures of a few designs read, as the edit window and `torva show` show them.
#include <gtest/gtest.h>

#include <string>

#include "model/design_figures.h"
#include "model/design_edits.h"
#include "model/evaluation.h"

namespace torva {
namespace {

// Figures are texts already formatted for display, so the tests compare spelling and decimals as
// well as values.
DesignFigures Fields(const MechEditSession& session) { return DesignFiguresOf(session); }

// Applying the type alone does not bring the totals up to date for reading; RefreshDesign does
// that before any figure is taken.
std::unique_ptr<MechEditSession> NewDesign() {
  auto session = CreateSession(1);
  ApplyMechType(*session, ClanMech);
  RefreshDesign(*session, false);
  return session;
}

TEST(DesignFigures, ANewDesignReadsAsATenTonClanMech) {
  const auto session = NewDesign();
  const auto f = Fields(*session);
  EXPECT_EQ(f.MechTonnage, "10");
  EXPECT_EQ(f.StructureWeight, "1.00");
  EXPECT_EQ(f.WalkingMP, "1");
  EXPECT_EQ(f.RunningMP, "2");
  EXPECT_EQ(f.JumpingMP, "0");
  EXPECT_EQ(f.EngineWeight, "0.50");
  // The gyro weighs one ton for each started 100 of engine rating, here 1 for rating 10, and the
  // cockpit 3.
  EXPECT_EQ(f.GyroAndCockpit, "4");
  EXPECT_EQ(f.NumHeatSinks, "10");
  EXPECT_EQ(f.TotalTons, "5.50");
  // 53 slots less the 16 used.
  EXPECT_EQ(f.CritsLeft, "37");
  EXPECT_EQ(f.CritsUsed, "16");
  EXPECT_EQ(f.SlotsHead, "0/1");
  EXPECT_EQ(f.SlotsTorsos, " 0/12  0/12");
  // Three actuators in each arm; the numbers are padded to two places, hence the leading blank.
  EXPECT_EQ(f.SlotsArms, " 3/11  3/11");
  EXPECT_EQ(f.SlotsLegs, "0/2 0/2");
  EXPECT_EQ(f.TonnageLeft, "4.50");
}

TEST(DesignFigures, MascShowsTheSprintBesideWalkingAndRunning) {
  auto session = NewDesign();
  // Each step is 5 tons: 10 + 8 x 5.
  for (int i = 0; i < 8; ++i) RaiseTonnage(*session);  // 50 tons
  // Walking starts at 1, so four steps give 5, and MASC sprints at twice that.
  for (int i = 0; i < 4; ++i) RaiseWalkingMP(*session);
  SetMASC(*session, true);
  ASSERT_TRUE(session->MASC);
  const auto f = Fields(*session);
  EXPECT_EQ(f.WalkingMP, "5[10]");
  EXPECT_EQ(f.RunningMP, "8[10]");
}

TEST(DesignFigures, AnOverweightDesignShowsNegativeTonnageLeft) {
  auto session = NewDesign();
  MaximizeArmor(*session);
  for (int i = 0; i < 5; ++i) RaiseHeatSinks(*session);
  const auto f = Fields(*session);
  EXPECT_EQ(f.TonnageLeft.front(), '-');
  // Formatted from the evaluated total, so a change in armour weight does not break the test while
  // the sign and two decimals stay checked.
  EXPECT_EQ(f.TonnageLeft, [&] {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(10.0f - session->Totals.TotalTons));
    return std::string(text);
  }());
}

}  // namespace
}  // namespace torva
