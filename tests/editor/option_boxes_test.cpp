// The structural option boxes (Endo Steel, XL engine, double heat sinks, MASC, Triple Strength
// Myomer): the MASC/TSM refusal both ways, changes taken back when they break the slot rule, and
// the MASC's figures and location list.

#include <gtest/gtest.h>

#include "edit_window_fixture.h"
#include "model/design_edits.h"

namespace torva::testing {
namespace {

class OptionBoxesTest : public EditWindowTest {
 protected:
  // A 50-ton Inner Sphere design, walking 5.
  EditSessionWindow& Fifty(const std::function<void(MechEditSession&)>& more = [](MechEditSession&) {}) {
    return NewWindow([&more](MechEditSession& s) {
      s.MechType = InnerSphereMech;
      s.MechTonnage = 50;
      s.WalkingMP = 5;
      more(s);
    });
  }
};

TEST_F(OptionBoxesTest, MASCAndTripleStrengthMyomerRefuseEachOther) {
  struct Case {
    int On;
    int Clicked;
  };
  for (const Case c : {Case{kTSMBox, kMASCBox}, Case{kMASCBox, kTSMBox}}) {
    EditSessionWindow& window = Fifty();
    Use(window).Click(c.On);
    ExpectRefusal(window, kMascTsmMessage);
    Use(window).Click(c.Clicked);
    const MechEditSession& s = window.Session();
    EXPECT_EQ(s.TSM, c.On == kTSMBox) << c.Clicked;
    EXPECT_EQ(s.MASC, c.On == kMASCBox) << c.Clicked;
    EXPECT_TRUE(Use(window).IsChecked(c.On));
    EXPECT_FALSE(Use(window).IsChecked(c.Clicked));
  }
}

TEST_F(OptionBoxesTest, AnOptionThatBreaksTheSlotRuleIsTakenBackSilently) {
  struct Case {
    int Box;
    int Lasers;  // leaving fewer slots than the option needs
  };
  // Left without lasers: 53 - 6 actuators - 0 heat sinks (all ten in a rating-250 engine) = 47.
  const Case cases[] = {{kEndoSteelBox, 47 - 13}, {kXLEngineBox, 47 - 5}, {kMASCBox, 47 - 2}, {kTSMBox, 47 - 5}};
  for (const Case& c : cases) {
    EditSessionWindow& window = Fifty([&c](MechEditSession& s) {
      const char* places[] = {"LT", "RT", "LA", "RA"};
      for (int i = 0; i < c.Lasers; ++i) s.IE.Insert(kMediumLaser, places[i % 4]);
    });
    const std::string before = Use(window).Text(kCritsLeftField);
    Use(window).Click(c.Box);
    EXPECT_FALSE(Use(window).IsChecked(c.Box)) << c.Box;
    EXPECT_EQ(Use(window).Text(kCritsLeftField), before) << c.Box;
    EXPECT_TRUE(window.Session().Changed) << c.Box;
  }
}

TEST_F(OptionBoxesTest, DoubleHeatSinksDoubleTheDissipation) {
  EditSessionWindow& window = Fifty([](MechEditSession& s) { s.NumHeatSinks = 16; });
  Use(window).Click(kDoubleHeatSinksBox);
  EXPECT_EQ(Use(window).Text(211), "32");
  Use(window).Click(kDoubleHeatSinksBox);
  EXPECT_EQ(Use(window).Text(211), "16");
}

TEST_F(OptionBoxesTest, MASCShowsTheSprintInBracketsAndItsLocationList) {
  EditSessionWindow& window = Fifty();
  EXPECT_FALSE(Use(window).IsVisible(kMASCLocationList));
  Use(window).Click(kMASCBox);
  Driver edit = Use(window);
  EXPECT_EQ(edit.Text(kWalkingField), "5[10]");
  EXPECT_EQ(edit.Text(kRunningField), "8[10]");
  EXPECT_EQ(edit.Text(kMASCTonsField), "3");  // 50 / 20 = 2.5, rounded up
  ASSERT_TRUE(edit.IsVisible(kMASCLocationList));
  // Every location with three free slots, the first chosen.
  EXPECT_EQ(edit.Items(kMASCLocationList), (std::vector<std::string>{"LT", "RT", "LA", "RA"}));
  EXPECT_EQ(edit.SelectedText(kMASCLocationList), "LT");

  edit.Select(kMASCLocationList, "RA");
  EXPECT_EQ(std::string(window.Session().MASCLocation.view()), "RA");
  EXPECT_EQ(edit.Text(227), " 3/11  6/11");

  Use(window).Click(kMASCBox);
  EXPECT_EQ(edit.Text(kWalkingField), "5");
  EXPECT_FALSE(edit.IsVisible(kMASCLocationList));
}

TEST_F(OptionBoxesTest, TheMASCLocationListOffersOnlyLocationsWithRoomAndKeepsItsChoice) {
  // Front legs hold two slots: a three-ton MASC fits only in the side torsos.
  EditSessionWindow& window = Fifty([](MechEditSession& s) {
    s.MechType = InnerSphereFourLegged;
    s.MASC = true;
    s.MASCLocation = MakeLocationCode("RA");
  });
  Driver edit = Use(window);
  EXPECT_EQ(edit.Items(kMASCLocationList), (std::vector<std::string>{"LT", "RT"}));
  EXPECT_EQ(edit.SelectedText(kMASCLocationList), "LT");
  edit.Select(kMASCLocationList, "RT");
  edit.Focus(kMASCBox);
  edit.Focus(kMASCLocationList);
  EXPECT_EQ(edit.Items(kMASCLocationList), (std::vector<std::string>{"LT", "RT"}));
  EXPECT_EQ(edit.SelectedText(kMASCLocationList), "RT");
  EXPECT_EQ(edit.Text(226), " 0/12  3/12");
}

}  // namespace
}  // namespace torva::testing
