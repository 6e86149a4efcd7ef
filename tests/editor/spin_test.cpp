// The spins of the edit window: tonnage, walking MP, heat sinks and armour, their limits, the
// refusals with messages and the figures shown afterwards.

#include <gtest/gtest.h>

#include "edit_window_fixture.h"
#include "model/design_edits.h"

namespace torva::testing {
namespace {

// Each test builds a design through NewWindow's callback, clicks a spin and then compares the
// session with the text of the fields. A step can end in three ways: it is taken, it is ignored at
// a limit, or it is refused with a message, which has to be announced with ExpectRefusal before
// the click.
class SpinTest : public EditWindowTest {};

TEST_F(SpinTest, TonnageStepsWithinItsLimits) {
  struct Case {
    const char* Name;
    int Type;
    int Tonnage;
    int Walking;
    bool Up;
    int Expected;
  };
  // Steps are 5 tons, between 10 and 100, or up to 55 for a LAM. Tonnage times walking MP may also
  // not pass 400, and the limit itself is allowed: 45 to 50 tons at walking 8 gives exactly 400
  // and is taken, while 50 to 55 would give 440 and is not.
  const Case cases[] = {
      {"up from 95", ClanMech, 95, 1, true, 100},
      {"up from 100", ClanMech, 100, 1, true, 100},
      {"up past the engine limit (55 x 8 > 400)", ClanMech, 50, 8, true, 50},
      {"up to the engine limit (50 x 8 = 400)", ClanMech, 45, 8, true, 50},
      {"up from a 55-ton LAM", InnerSphereLAM, 55, 1, true, 55},
      {"up from a 50-ton LAM", InnerSphereLAM, 50, 1, true, 55},
      {"down from 10", ClanMech, 10, 1, false, 10},
      {"down from 15", ClanMech, 15, 1, false, 10},
  };
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow([&c](MechEditSession& s) {
      s.MechType = static_cast<std::uint8_t>(c.Type);
      s.MechTonnage = static_cast<std::uint8_t>(c.Tonnage);
      s.WalkingMP = static_cast<std::uint8_t>(c.Walking);
    });
    if (c.Up) Use(window).SpinUp(kTonnageSpin);
    else Use(window).SpinDown(kTonnageSpin);
    EXPECT_EQ(window.Session().MechTonnage, c.Expected) << c.Name;
    EXPECT_EQ(Use(window).Text(kTonnageField), std::to_string(c.Expected)) << c.Name;
    // A step stopped by a limit must leave the session unmarked, so Changed is expected only where
    // the tonnage really moved.
    EXPECT_EQ(window.Session().Changed, c.Expected != c.Tonnage) << c.Name;
  }
}

TEST_F(SpinTest, ACommandConsoleKeepsSixtyTonsFromGoingDown) {
  struct Case {
    const char* Name;
    int Tonnage;
    bool Console;
    int Expected;  // equal to Tonnage: refused with the message
  };
  // The refusal depends on the step that would leave 60 tons, not on being light with a console:
  // 65 to 60 is allowed, 60 to 55 is refused, and 55 to 50 is allowed again.
  const Case cases[] = {
      {"60 tons with a console", 60, true, 60},
      {"60 tons without one", 60, false, 55},
      {"65 tons with a console", 65, true, 60},
      // A stored design already below 60 tons with a console is not held there.
      {"55 tons with a console", 55, true, 50},
  };
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow([&c](MechEditSession& s) {
      s.MechType = InnerSphereMech;
      s.MechTonnage = static_cast<std::uint8_t>(c.Tonnage);
      if (c.Console) s.IE.Insert(kCommandConsole, "H");
    });
    // Must stand before the click, because the message comes up while the spin is being handled.
    if (c.Expected == c.Tonnage) ExpectRefusal(window, kCommandConsoleTonnageMessage);
    Use(window).SpinDown(kTonnageSpin);
    EXPECT_EQ(window.Session().MechTonnage, c.Expected) << c.Name;
    EXPECT_EQ(Use(window).Text(kTonnageField), std::to_string(c.Expected)) << c.Name;
  }
}

TEST_F(SpinTest, LoweringWalkingMPBelowJumpingMPAsksForLessJumpFirst) {
  struct Case {
    const char* Name;
    int JumpJets;
    bool Boosters;
    bool Refused;
  };
  // Every case tries to go from walking 4 to 3. Four jump jets would then exceed the walking MP,
  // three would just equal it and are allowed, and with jump boosters installed four jets do not
  // hold the step back.
  const Case cases[] = {
      {"jumping 4", 4, false, true},
      {"jumping 3", 3, false, false},
      {"jumping 4 with jump boosters", 4, true, false},
  };
  for (const Case& c : cases) {
    EditSessionWindow& window = NewWindow([&c](MechEditSession& s) {
      s.MechType = InnerSphereMech;
      s.MechTonnage = 50;
      s.WalkingMP = 4;
      for (int i = 0; i < c.JumpJets; ++i) s.IE.Insert(kJumpJet, i % 2 == 0 ? "LT" : "RT");
      if (c.Boosters) s.IE.Insert(kJumpBoosters, "CT");
    });
    if (c.Refused) ExpectRefusal(window, kJumpBeforeWalkMessage);
    Use(window).SpinDown(kWalkingSpin);
    EXPECT_EQ(Use(window).Text(kWalkingField), c.Refused ? "4" : "3") << c.Name;
    // Running is one and a half times walking, rounded up: 4 gives 6, and 3 gives 4.5, shown as 5.
    EXPECT_EQ(Use(window).Text(kRunningField), c.Refused ? "6" : "5") << c.Name;
  }
}

TEST_F(SpinTest, WalkingMPStaysWithinOneAndTheEngineLimit) {
  EditSessionWindow& slow = NewWindow();
  Use(slow).SpinDown(kWalkingSpin);
  EXPECT_EQ(Use(slow).Text(kWalkingField), "1");
  EXPECT_FALSE(slow.Session().Changed);

  // 100 tons at walking 4 is already at the engine limit of 400; walking 5 would need 500.
  EditSessionWindow& fast = NewWindow([](MechEditSession& s) {
    s.MechTonnage = 100;
    s.WalkingMP = 4;
  });
  Use(fast).SpinUp(kWalkingSpin);
  EXPECT_EQ(Use(fast).Text(kWalkingField), "4");
}

TEST_F(SpinTest, HeatSinksStayBetweenTenAndFortyAndGoingDownIsNeverUndone) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) { s.NumHeatSinks = 40; });
  Use(window).SpinUp(kHeatSinkSpin);
  EXPECT_EQ(Use(window).Text(kHeatSinksField), "40");
  Use(window).SpinDown(kHeatSinkSpin);
  EXPECT_EQ(Use(window).Text(kHeatSinksField), "39");
  // Field 210 counts the heat sinks beyond the first ten: 39 - 10 = 29.
  EXPECT_EQ(Use(window).Text(210), "29");

  // Sets the same window to the lower limit, so that the next step down has to stop there.
  Rework(window, [](MechEditSession& s) { s.NumHeatSinks = 10; });
  Use(window).SpinDown(kHeatSinkSpin);
  EXPECT_EQ(Use(window).Text(kHeatSinksField), "10");
}

TEST_F(SpinTest, AHeatSinkThatNeedsASlotTooManyIsTakenBack) {
  // 10 tons walking 1: no heat sink fits in the engine, so each takes a slot. 53 slots less six
  // actuators, 29 heat sinks beyond the engine's and eight lasers leave none.
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    // All 39 take a slot, so 6 actuators, 39 heat sinks and 8 lasers fill the 53 slots exactly.
    s.NumHeatSinks = 39;
    for (int i = 0; i < 8; ++i) s.IE.Insert(kMediumLaser, i < 4 ? "LT" : "RT");
  });
  // The test rests on a full table; with a slot free the next heat sink would simply be accepted.
  ASSERT_EQ(Use(window).Text(kCritsLeftField), "0");
  // Forty heat sinks would still be within the spin's own limit, so only the missing slot can turn
  // this step back.
  Use(window).SpinUp(kHeatSinkSpin);
  EXPECT_EQ(window.Session().NumHeatSinks, 39);
  EXPECT_EQ(Use(window).Text(kHeatSinksField), "39");
  EXPECT_EQ(Use(window).Text(kCritsLeftField), "0");
  EXPECT_EQ(Use(window).Text(kCritsUsedField), "53");
}

TEST_F(SpinTest, ArmourSpinsMoveTheirValueAndMaxArmorFillsEveryLocation) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) { s.MechTonnage = 100; });
  Use(window).SpinUp(kHeadArmorSpin);
  Use(window).SpinUp(kSideTorsoArmorSpin);
  Use(window).SpinUp(kLegArmorSpin);
  EXPECT_EQ(Use(window).Text(212), "1");
  EXPECT_EQ(Use(window).Text(215), "1");
  EXPECT_EQ(Use(window).Text(218), "1");
  EXPECT_EQ(Use(window).Text(kTotalArmorField), "5");  // side torsos and legs count twice
  Use(window).SpinDown(kLegArmorSpin);
  // The first step down brings the legs from 1 to 0; this second one must stop at zero and not
  // wrap round or go negative.
  Use(window).SpinDown(kLegArmorSpin);
  EXPECT_EQ(Use(window).Text(218), "0");

  Use(window).Press(kMaxArmorButton);
  // Field 219 is the total: fields 212 to 214 count once and 215 to 218 twice, as they stand for
  // both sides. That is 9 + 46 + 16 = 71, plus 2 * (31 + 11 + 34 + 42) = 236, together 307.
  const std::pair<int, const char*> expected[] = {{212, "9"},  {213, "46"}, {214, "16"}, {215, "31"},
                                                  {216, "11"}, {217, "34"}, {218, "42"}, {219, "307"}};
  for (const auto& [id, text] : expected) EXPECT_EQ(Use(window).Text(id), text) << id;
  EXPECT_TRUE(window.Session().Changed);
}

TEST_F(SpinTest, AnOverweightDesignShowsNegativeTonnageLeftAndStaysEditable) {
  // 10 tons: 5.5 tons of structure, engine and gyro, and 7 tons of lasers.
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    s.MechType = InnerSphereMech;
    // Seven lasers of one ton each bring the weight to 5.5 + 7 = 12.5 tons, 2.5 more than the
    // design may weigh.
    for (int i = 0; i < 7; ++i) s.IE.Insert(kMediumLaser, "LT");
  });
  EXPECT_EQ(Use(window).Text(kActualTonnageField), "12.50");
  EXPECT_EQ(Use(window).Text(kTonnageLeftField), "-2.50");
  // Being overweight must not block the spins, since raising the tonnage is one way out of it.
  Use(window).SpinUp(kTonnageSpin);
  EXPECT_EQ(Use(window).Text(kTonnageField), "15");
}

}  // namespace
}  // namespace torva::testing
