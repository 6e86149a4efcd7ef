// What the edit window's value fields read for a few designs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/design_display.h"
#include "model/design_edits.h"
#include "model/evaluation.h"

namespace torva {
namespace {

// Keyed by control id, so at() throws and fails the test when a field is absent.
std::map<int, std::string> Fields(const MechEditSession& session) {
  std::map<int, std::string> fields;
  for (const DisplayField& f : DesignDisplayFields(session)) fields[f.ControlId] = f.Text;
  return fields;
}

// The type is applied after the session is created, so the totals must be refreshed before the
// fields are read.
std::unique_ptr<MechEditSession> NewDesign() {
  auto session = CreateSession(1);
  ApplyMechType(*session, ClanMech);
  RefreshDesign(*session, false);
  return session;
}

TEST(DesignDisplay, ANewDesignReadsAsATenTonClanMech) {
  const auto session = NewDesign();
  const auto f = Fields(*session);
  EXPECT_EQ(f.at(201), "10");
  EXPECT_EQ(f.at(202), "1.00");
  EXPECT_EQ(f.at(203), "1");
  EXPECT_EQ(f.at(204), "2");
  EXPECT_EQ(f.at(205), "0");
  EXPECT_EQ(f.at(206), "0.50");
  EXPECT_EQ(f.at(207), "4");
  EXPECT_EQ(f.at(209), "10");
  // Structure 1.00 + engine 0.50 + gyro and cockpit 4; the first ten heat sinks add no weight.
  EXPECT_EQ(f.at(221), "5.50");
  EXPECT_EQ(f.at(222), "37");
  // Rating 10 x 1 holds 10 / 25 = 0 heat sinks inside the engine, so ten take slots, plus three
  // actuators in each arm.
  EXPECT_EQ(f.at(223), "16");
  EXPECT_EQ(f.at(224), "0/1");
  EXPECT_EQ(f.at(226), " 0/12  0/12");
  EXPECT_EQ(f.at(227), " 3/11  3/11");
  EXPECT_EQ(f.at(228), "0/2 0/2");
  EXPECT_EQ(f.at(229), "4.50");
}

TEST(DesignDisplay, MascShowsTheSprintBesideWalkingAndRunning) {
  auto session = NewDesign();
  for (int i = 0; i < 8; ++i) RaiseTonnage(*session);  // 50 tons
  for (int i = 0; i < 4; ++i) RaiseWalkingMP(*session);
  SetMASC(*session, true);
  ASSERT_TRUE(session->MASC);
  const auto f = Fields(*session);
  // Walking 5 runs at 7.5, rounded up to 8; the sprint in brackets is twice walking.
  EXPECT_EQ(f.at(203), "5[10]");
  EXPECT_EQ(f.at(204), "8[10]");
}

TEST(DesignDisplay, AnOverweightDesignShowsNegativeTonnageLeft) {
  auto session = NewDesign();
  MaximizeArmor(*session);
  for (int i = 0; i < 5; ++i) RaiseHeatSinks(*session);
  const auto f = Fields(*session);
  EXPECT_EQ(f.at(229).front(), '-');
  // The expected text is built from the evaluated total, since 10 is the design's tonnage.
  EXPECT_EQ(f.at(229), [&] {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(10.0f - session->Totals.TotalTons));
    return std::string(text);
  }());
}

}  // namespace
}  // namespace torva
