// What a new edit window shows, and a stored design opened into one: its figures and name, the
// messages when it cannot be read, and no window at all for a damaged record.

#include <gtest/gtest.h>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "edit_window_fixture.h"

namespace torva::testing {
namespace {

// The tests for stored designs go through a real file: StoreFile writes the records into a
// temporary folder and keeps the path in the inherited mechFile_, then OpenStored asks windows_
// for a session by the design's name. StoreFile has to run first, because mechFile_ is also what
// the caption and the session's FileName are compared with. What follows depends on the record: a
// good one fills the window, a missing name gives a new design after a message, and a damaged one
// gives no window.
class OpenWindowTest : public EditWindowTest {
 protected:
  void StoreFile(const std::vector<MECH_INFO_STRUCT_3>& records) {
    mechFile_ = (folder_.path() / "MECHS.MEC").string();
    WriteBytes(mechFile_, FileOf(records));
  }
  // Returns null when the record is refused, so callers check the pointer with ASSERT_NE before
  // using it. A name that is not in the file still gives a window.
  EditSessionWindow* OpenStored(const std::string& name) {
    return windows_->CreateSessionWindow(main_.Id(), SessionKind::Stored, NameKey::Of(name));
  }

  // gtest builds a fresh fixture for each test, so no test sees records stored by another.
  TempFolder folder_;
};

TEST_F(OpenWindowTest, ANewWindowShowsATenTonClanMechUnchanged) {
  EditSessionWindow& window = NewWindow();
  Driver edit = Use(window);
  // The figures hang together: 5.50 tons used and 4.50 left make the 10 tons, and 37 free and 16
  // used slots make 53. The 16 are six actuators, three in each arm (field 227), and ten heat
  // sinks, none of which fits in so small an engine.
  const std::pair<int, const char*> figures[] = {
      {kTonnageField, "10"},   {202, "1.00"},        {kWalkingField, "1"},        {kRunningField, "2"},
      {kJumpingField, "0"},    {206, "0.50"},        {207, "4"},                  {kMASCTonsField, "0"},
      {kHeatSinksField, "10"}, {210, "0"},           {211, "10"},                 {kTotalArmorField, "0"},
      {220, "0.00"},           {kActualTonnageField, "5.50"}, {kCritsLeftField, "37"}, {kCritsUsedField, "16"},
      {224, "0/1"},            {225, "0/2"},         {226, " 0/12  0/12"},        {227, " 3/11  3/11"},
      {228, "0/2 0/2"},        {kTonnageLeftField, "4.50"},
  };
  for (const auto& [id, text] : figures) EXPECT_EQ(edit.Text(id), text) << "field " << id;
  EXPECT_EQ(edit.SelectedText(kMechTypeList), "Clan Mech");
  EXPECT_EQ(edit.Items(kMechTypeList),
            (std::vector<std::string>{"Inner Sphere Mech", "Clan Mech", "Inner Sphere LAM", "Clan LAM",
                                      "IS 4-legged Mech", "Clan 4-legged Mech"}));
  EXPECT_EQ(edit.SelectedText(kRulesLevelList), "Level 3");
  EXPECT_EQ(window.Caption(), "Mech Edit Session from TORVA.MEC");
  EXPECT_EQ(window.Session().FileName, "TORVA.MEC");
  // Filling the controls must not count as an edit, or closing an untouched window would ask about
  // lost changes.
  EXPECT_FALSE(window.Session().Changed);
}

TEST_F(OpenWindowTest, TheNameBoxTakesSixtyThreeCharactersAndNamesTheDesign) {
  EditSessionWindow& window = NewWindow();
  Use(window).Type(kNameBox, std::string(70, 'x'));
  EXPECT_EQ(Use(window).Text(kNameBox), std::string(63, 'x'));
  EXPECT_EQ(window.Session().MechName, std::string(63, 'x'));
  EXPECT_FALSE(window.Session().Changed) << "typing a name is not a change of the design";
}

TEST_F(OpenWindowTest, AStoredDesignOpensWithItsFiguresAndName) {
  MECH_INFO_STRUCT_3 stored = PlainRecord("Warhorn", 55, InnerSphereMech);
  stored.Armor.Head = 9;
  // The wanted design stands second, so opening simply the first record would fail the checks
  // below.
  StoreFile({PlainRecord("Other"), stored});
  EditSessionWindow* window = OpenStored("Warhorn");
  ASSERT_NE(window, nullptr);
  Driver edit = Use(*window);
  EXPECT_EQ(edit.Text(kNameBox), "Warhorn");
  EXPECT_EQ(edit.Text(kTonnageField), "55");
  EXPECT_EQ(edit.Text(kWalkingField), "4");
  EXPECT_EQ(edit.Text(212), "9");
  EXPECT_EQ(edit.SelectedText(kMechTypeList), "Inner Sphere Mech");
  EXPECT_EQ(window->Caption(), "Warhorn - Mech Edit Session from " + mechFile_);
  EXPECT_EQ(window->Session().FileName, mechFile_);
  EXPECT_FALSE(window->Session().Changed);
}

TEST_F(OpenWindowTest, AStoredMASCShowsAtItsStoredLocation) {
  MECH_INFO_STRUCT_3 stored = PlainRecord("Sprinter", 55, InnerSphereMech);
  // Sets the one flag and keeps whatever other flags PlainRecord gave the record.
  stored.MechFlags |= MF_MASC;
  stored.MASCLocation = FixedText<3>("RA");
  StoreFile({stored});
  EditSessionWindow* window = OpenStored("Sprinter");
  ASSERT_NE(window, nullptr);
  Driver edit = Use(*window);
  EXPECT_TRUE(edit.IsChecked(kMASCBox));
  ASSERT_TRUE(edit.IsVisible(kMASCLocationList));
  EXPECT_EQ(edit.SelectedText(kMASCLocationList), "RA");
  // The bracketed figure is the sprint with MASC, twice the walking MP: 4 gives 8.
  EXPECT_EQ(edit.Text(kWalkingField), "4[8]");
  // The left arm comes first, then the right. The MASC takes 55 / 20 = 2.75, rounded up to 3
  // slots, so the right arm goes from its 3 actuators to 6 of 11.
  EXPECT_EQ(edit.Text(227), " 3/11  6/11");
}

TEST_F(OpenWindowTest, ADesignMissingFromTheFileLeavesANewDesignAfterTheMessage) {
  StoreFile({PlainRecord("Other")});
  desktop_.ExpectMessage({.Text = "Unexpected error loading mech.", .Caption = std::string()});
  EditSessionWindow* window = OpenStored("Warhorn");
  ASSERT_NE(window, nullptr);
  // The window falls back to the 10 tons and the empty name of a new design; nothing of the record
  // "Other" may show.
  EXPECT_EQ(Use(*window).Text(kTonnageField), "10");
  EXPECT_EQ(Use(*window).Text(kNameBox), "");
}

TEST_F(OpenWindowTest, ADamagedRecordOpensNoWindow) {
  MECH_INFO_STRUCT_3 damaged = PlainRecord("Broken");
  // The tonnage spin stops at 10, so 7 is a value that editing cannot produce.
  damaged.MechTonnage = 7;
  StoreFile({damaged});
  desktop_.ExpectMessage({.Text = "This mech can not be opened: damaged design: MechTonnage 7.",
                          .Icon = MessageIcon::Error});
  EXPECT_EQ(OpenStored("Broken"), nullptr);
  EXPECT_TRUE(windows_->SessionList().empty());
  // The refused window must leave no trace in the list, as the active session or on the desktop,
  // where only the main window remains.
  EXPECT_EQ(windows_->ActiveSession(), nullptr);
  EXPECT_EQ(desktop_.OpenWindows(), (std::vector<Window*>{&main_}));
  // The cascade moved on as for any window that was placed.
  EXPECT_EQ(windows_->NextCascadePosition(), (CascadePosition{20, 20}));
}

}  // namespace
}  // namespace torva::testing
