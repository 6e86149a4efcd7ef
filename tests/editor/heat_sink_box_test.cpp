// The heat-sink placement dialog: only locations with room for a whole heat sink are offered, Add
// and Remove count the slots as they go, the buttons follow the list with the focus, OK refuses an
// unfinished placement, and a placement that cannot be finished ends by itself.

#include <gtest/gtest.h>

#include "../support/design_builder.h"
#include "../support/template_contents.h"
#include "edit_window_fixture.h"
#include "editor/heat_sink_box.h"

namespace torva::testing {
namespace {

class HeatSinkBoxTest : public EditWindowTest {
 protected:
  // 14 Inner Sphere double heat sinks, 10 of them in the engine of rating 250: four to place, of
  // three slots each.
  static void FourDoubles(MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.WalkingMP = 5;
    s.NumHeatSinks = 14;
    s.DoubleHeatSinks = true;
  }

  void ExpectWarning() {
    desktop_.ExpectMessage({.Text = "You have chosen designer placement of heat sinks.  You will now be prompted "
                                    "for where you wish to place the heat sinks.",
                            .Caption = "Heat Sinks",
                            .Icon = MessageIcon::Information,
                            .Owner = kNoWindow});
  }

  std::vector<std::string> Placed(MechEditSession& s) {
    std::vector<std::string> codes;
    LocationCode code;
    while (s.HeatSinkPlaces.Next(code)) codes.emplace_back(code.view());
    return codes;
  }
};

using Codes = std::vector<std::string>;

TEST_F(HeatSinkBoxTest, TheBoxShowsItsFixedTexts) {
  using K = ControlKind;
  EXPECT_EQ(HeatSinkBoxTemplate().Caption, "Custom Heat Sink Installation");
  EXPECT_EQ(LabelsOf(HeatSinkBoxTemplate()),
            (Codes{"Number of Heat Sinks to install:", "Number of Heat Sinks left to install:", "Valid Locations:",
                   "Selected Locations:"}));
  EXPECT_EQ(ControlsOf(HeatSinkBoxTemplate()), (std::vector<ControlLine>{{101, K::List, ""},
                                                                          {102, K::Value, ""},
                                                                          {103, K::Value, ""},
                                                                          {104, K::List, ""},
                                                                          {105, K::Button, ">>&Add>>"},
                                                                          {106, K::Button, "<<&Remove<<"},
                                                                          {107, K::Button, "&OK"}}));
}

TEST_F(HeatSinkBoxTest, AddRemoveAndFinishThePlacement) {
  EditSessionWindow& window = NewWindow(FourDoubles);
  ExpectWarning();
  desktop_.ExpectDialog("HeatSink", [&](Driver& box) {
    EXPECT_EQ(box.Target().Caption(), "Custom Heat Sink Installation");
    EXPECT_EQ(desktop_.OwnerOf(box.Target()), window.Id());
    EXPECT_EQ(box.Text(kHeatSinksToPlaceField), "4");
    EXPECT_EQ(box.Text(kHeatSinksLeftField), "4");
    EXPECT_EQ(box.Items(kValidLocationList), (Codes{"LT", "RT", "LA", "RA"})) << "three free slots or more";
    EXPECT_EQ(box.Selected(kValidLocationList), 0);
    EXPECT_TRUE(box.IsEnabled(kAddHeatSinkButton));
    EXPECT_FALSE(box.IsEnabled(kRemoveHeatSinkButton));

    box.Select(kValidLocationList, "RA");
    box.Press(kAddHeatSinkButton);
    box.DoubleClick(kValidLocationList, 3);  // RA again: 2 free slots left there
    EXPECT_EQ(box.Items(kValidLocationList), (Codes{"LT", "RT", "LA"}));
    EXPECT_EQ(box.Text(kHeatSinksLeftField), "2");

    desktop_.ExpectMessage({.Text = "You are not finished selecting heat sink locations.",
                            .Caption = std::string(),
                            .Icon = MessageIcon::Error,
                            .Owner = box.Target().Id()});
    box.Press(kHeatSinkOkButton);
    EXPECT_TRUE(box.IsOpen());

    box.Select(kSelectedLocationList, 1);  // the focus on this list enables Remove only
    EXPECT_TRUE(box.IsEnabled(kRemoveHeatSinkButton));
    EXPECT_FALSE(box.IsEnabled(kAddHeatSinkButton));
    box.Press(kRemoveHeatSinkButton);
    EXPECT_EQ(box.Items(kValidLocationList), (Codes{"LT", "RT", "LA", "RA"})) << "RA has its slots back";
    EXPECT_EQ(box.Selected(kValidLocationList), -1);
    EXPECT_EQ(box.Text(kHeatSinksLeftField), "3");

    box.Select(kValidLocationList, "LT");
    EXPECT_TRUE(box.IsEnabled(kAddHeatSinkButton));
    box.Press(kAddHeatSinkButton);
    box.Press(kAddHeatSinkButton);
    box.Press(kAddHeatSinkButton);
    box.Press(kAddHeatSinkButton);  // none left: nothing
    EXPECT_EQ(box.Items(kSelectedLocationList), (Codes{"RA", "LT", "LT", "LT"}));
    box.Press(kHeatSinkOkButton);
  });
  EXPECT_FALSE(PlaceHeatSinks(desktop_, window.Id(), 12, 3, window.Session(), windows_->Settings()));
  // Newest first, as the record sheet reads them.
  EXPECT_EQ(Placed(window.Session()), (Codes{"LT", "LT", "LT", "RA"}));
  EXPECT_EQ(window.Session().FreeCrits.FreeIn("LT"), 12) << "the refresh rebuilt the slot table";
}

TEST_F(HeatSinkBoxTest, APlacementThatCannotFinishEndsByItself) {
  // The side torsos keep 2 free slots, the arms 3 and 2: one whole heat sink fits, in RA.
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    FourDoubles(s);
    for (const char* at : {"LT", "LT", "RT", "RT", "LA", "RA"}) Install(s, "LRM-20", at);
    Install(s, "Medium Laser", "LA");
  });
  ASSERT_EQ(window.Session().FreeCrits.FreeIn("RA"), 3);
  ExpectWarning();
  desktop_.ExpectDialog("HeatSink", [](Driver& box) {
    EXPECT_EQ(box.Items(kValidLocationList), (Codes{"RA"}));
    box.Press(kAddHeatSinkButton);  // three left that fit nowhere: the dialog ends
  });
  EXPECT_TRUE(PlaceHeatSinks(desktop_, window.Id(), 12, 3, window.Session(), windows_->Settings()));
  EXPECT_TRUE(window.Session().HeatSinkPlaces.Empty());

  // One to place, where only it fits: placed, the valid list is empty, yet nothing is left over;
  // the box waits for its OK, which ends the placement as finished.
  ExpectWarning();
  desktop_.ExpectDialog("HeatSink", [](Driver& box) {
    box.Press(kAddHeatSinkButton);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_TRUE(box.Items(kValidLocationList).empty());
    EXPECT_EQ(box.Text(kHeatSinksLeftField), "0");
    box.Press(kHeatSinkOkButton);
  });
  EXPECT_FALSE(PlaceHeatSinks(desktop_, window.Id(), 3, 3, window.Session(), windows_->Settings()));
  EXPECT_EQ(Placed(window.Session()), (Codes{"RA"}));

  // Nowhere at all: the dialog never shows.
  Rework(window, [](MechEditSession& s) { Install(s, "Medium Laser", "RA"); });
  ExpectWarning();
  // The edit windows' placer for record sheets is this dialog.
  EXPECT_TRUE(windows_->HeatSinkPlacement().PlaceHeatSinks(window.Id(), 12, 3, window.Session()));
  EXPECT_EQ(desktop_.DialogsShown().size(), 2u) << "the two above only";
}

}  // namespace
}  // namespace torva::testing
