// The equipment dialog: its lists and totals, the add, ammunition, delete, move and clear flows
// through the nested placement boxes, OK and Cancel with the snapshot, the refusals that say
// nothing, and the edit window behind it showing every change at once.

#include <gtest/gtest.h>

#include "../support/template_contents.h"
#include "editor/ammo_box.h"
#include "editor/split_box.h"
#include "equipment_dialog_fixture.h"

namespace torva::testing {
namespace {

// Drives the equipment dialog through a simulated desktop and checks both what the player sees and
// what the session ends up holding. The flow tests build a design in a set-up function given to
// NewWindow, run a script against the dialog inside InDialog, and then compare the session's
// entries by id and place. Boxes and messages that an action will open are announced on desktop_
// beforehand, in the order they appear, because the action runs them before it returns. Entries
// are compared in list order, so a test also fails when an item lands at the wrong position.
class EquipmentDialog : public EquipmentDialogTest {};

// Reads the template alone, without opening a window, so a changed caption, size or control id
// shows up here rather than as a puzzling failure in one of the flow tests.
TEST_F(EquipmentDialog, TheLayoutHoldsBothListsTheTotalsAndTheButtons) {
  using K = ControlKind;
  const DialogTemplate& layout = EquipmentBoxTemplate();
  EXPECT_EQ(layout.Caption, "Equipment Selection and Placement");
  EXPECT_EQ(layout.Width, 365);
  EXPECT_EQ(layout.Height, 230);
  EXPECT_EQ(layout.Face, FontFace::FixedPitch);
  EXPECT_EQ(layout.DefaultButton(), kAddButton);
  EXPECT_EQ(layout.CancelId, 0) << "Escape does nothing";
  EXPECT_FALSE(HasFlag(layout.Flags, WindowFlags::NoCloseBox)) << "a close box, which cancels";
  EXPECT_FALSE(HasFlag(layout.Flags, WindowFlags::MinimizeBox));
  EXPECT_FALSE(HasFlag(layout.Flags, WindowFlags::MaximizeBox));
  // Column headings occur twice because each list has its own set. The two sets differ: the
  // installed list adds Location and says "Crits", where the available list says "Critical".
  EXPECT_EQ(LabelsOf(layout),
            (std::vector<std::string>{"Installed equipment", "Heat", "Damage", "Minimum", "Short", "Medium", "Long",
                                      "Tonnage", "Crits", "Ammo", "Location", "Totals", "Available equipment", "Heat",
                                      "Damage", "Minimum", "Short", "Medium", "Long", "Tonnage", "Critical", "Ammo"}));
  // The ids are written as plain numbers on purpose of comparison: a renumbered constant would
  // still agree with itself, but not with this table. In the texts, "&" marks the access key, so
  // moving it changes the keyboard behaviour.
  EXPECT_EQ(ControlsOf(layout), (std::vector<ControlLine>{{101, K::List, ""},
                                                          {102, K::List, ""},
                                                          {103, K::Button, "&Add"},
                                                          {104, K::Button, "&Delete"},
                                                          {105, K::Button, "&OK"},
                                                          {106, K::Button, "&Cancel"},
                                                          {107, K::Button, "C&lear all equipment"},
                                                          {108, K::Button, "Add A&mmo"},
                                                          {109, K::Button, "&Preview"},
                                                          {110, K::Button, "Criteria"},
                                                          {201, K::Value, ""},
                                                          {202, K::Value, ""},
                                                          {203, K::Value, ""},
                                                          {204, K::Value, ""}}));
}

// The fixed texts of the boxes the dialog opens, as the player reads them.
TEST_F(EquipmentDialog, ThePlacementBoxesShowTheirFixedTexts) {
  using K = ControlKind;
  using Labels = std::vector<std::string>;
  EXPECT_EQ(LocationBoxTemplate().Caption, "Choose a location.");
  EXPECT_EQ(LabelsOf(LocationBoxTemplate()), (Labels{"Equipment name:", "Location"}));
  // Two labels stand here rather than in the label list above, since they carry ids like the other
  // controls. The one with id 105 has an empty text in the template.
  EXPECT_EQ(ControlsOf(LocationBoxTemplate()), (std::vector<ControlLine>{{101, K::CheckBox, "Rear firing?"},
                                                                          {102, K::DropDown, ""},
                                                                          {103, K::Button, "&OK"},
                                                                          {104, K::Button, "&Cancel"},
                                                                          {105, K::Label, ""},
                                                                          {106, K::Edit, ""},
                                                                          {107, K::Label, "Tons of Ammo:"}}));
  EXPECT_EQ(AmmoBoxTemplate().Caption, "Multiple ammo type selection");
  EXPECT_EQ(LabelsOf(AmmoBoxTemplate()),
            (Labels{"The current weapon has multiple types of ammo available.  Please choose one.", "Ammo name",
                    "Rounds per ton"}));
  EXPECT_EQ(ControlsOf(AmmoBoxTemplate()), (std::vector<ControlLine>{{kAmmoList, K::List, ""},
                                                                      {kAmmoOkButton, K::Button, "&OK"},
                                                                      {kAmmoCancelButton, K::Button, "&Cancel"}}));
  EXPECT_EQ(SplitBoxTemplate().Caption, "Split Locations Crit Allocation");
  EXPECT_EQ(LabelsOf(SplitBoxTemplate()),
            (Labels{"You have chosen to split a large weapon between two adjacent body locations.  You must now "
                    "choose how many of the criticals for the weapon will go in each of the two locations."}));
  const std::vector<ControlLine> split = ControlsOf(SplitBoxTemplate());
  // Looks for the OK button alone, so the order and number of the split box's other controls are
  // left open by this test.
  EXPECT_NE(std::find(split.begin(), split.end(), ControlLine{kSplitOkButton, K::Button, "&OK"}), split.end());
}

// A double click on an available line adds it as "&Add" does; in the ammunition box a double click
// on a kind chooses it, and Cancel adds no ammunition.
TEST_F(EquipmentDialog, DoubleClicksChooseAndTheAmmunitionBoxsCancelAddsNone) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  // Declared outside the script because two handlers share it by reference: the ammunition box's
  // handler fills it, and the location box's handler and the final table check read it.
  std::string second;  // the name of the second kind offered
  InDialog(window, [&](Driver& box) {
    ExpectLocation("LT");
    // Announced after the weapon's own location box and before the ammunition's, which is the
    // order in which one double click opens the three.
    desktop_.ExpectDialog("AmmoBox", [&second](Driver& kinds) {
      // The name sits in the first 22 characters, padded with spaces. The padding has to go before
      // the name can equal the label in the location box.
      second = kinds.Items(kAmmoList)[1].substr(0, 22);
      while (!second.empty() && second.back() == ' ') second.pop_back();
      kinds.DoubleClick(kAmmoList, 1);
    });
    desktop_.ExpectDialog("LocationBox", [&second](Driver& where) {
      EXPECT_EQ(where.Text(kItemNameLabel), second);
      where.Select(kLocationList, "LT");
      where.Press(kLocationOkButton);
    });
    box.DoubleClick(kAvailableList, LineNamed(box, kAvailableList, "LRM-20"));
    ExpectLocation("RT");
    desktop_.ExpectDialog("AmmoBox", [](Driver& kinds) {
      kinds.Select(kAmmoList, 0);
      kinds.Press(kAmmoCancelButton);
    });
    // The weapon is already in the list when its ammunition is asked for, so cancelling the
    // ammunition box leaves the launcher installed.
    Add(box, "LRM-20");  // no location box for ammunition follows the Cancel
    box.Press(kEquipmentOkButton);
  });
  const std::vector<int> ids = Ids(window.Session());
  // Three entries: the first launcher, its one lot of ammunition, and the second launcher, whose
  // ammunition was cancelled.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], kISLRM20);
  // Goes from the stored id back to the table name, which proves that the kind double-clicked is
  // the kind installed and not merely the one displayed.
  EXPECT_EQ(AmmoTable[static_cast<std::size_t>(FindAmmo(ids[1]))].Name.trimmed(), second);
  EXPECT_EQ(ids[2], kISLRM20);
}

TEST_F(EquipmentDialog, OpensWithTheInstalledLinesTheOfferedRowsAndTheTotals) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kMediumLaser, "RT(R)");
    s.IE.Insert(kISLRM20, "LT");
    s.IE.Insert(kISLRM20Ammo, "LT");
  });
  InDialog(window, [&](Driver& box) {
    EXPECT_EQ(desktop_.OwnerOf(box.Target()), window.Id());
    EXPECT_EQ(desktop_.FontPointsOf(box.Target()), 8) << "the EquipmentWindowSize setting";
    const std::vector<std::string> installed = box.Items(kInstalledList);
    ASSERT_EQ(installed.size(), 3u);
    // Compared as a whole line because the columns are positional. The location starts at
    // character 79 and is five wide, so "LT" is padded to "LT   "; later tests cut out that field
    // with substr(79).
    EXPECT_EQ(installed[0], "Medium Laser          3     5        -     1-3  4-6   7-9      1      1   -    RT(R)");
    EXPECT_EQ(installed[2], "LRM-20 Ammo           -     -        -     -    -     -        1      1   6    LT   ");
    const int lrm = LineNamed(box, kAvailableList, "LRM-20");
    // An offered line has no location column and slightly different spacing: tonnage starts at
    // character 63 as in the installed list, but the slot count is at 71 instead of 70.
    EXPECT_EQ(box.Items(kAvailableList)[static_cast<std::size_t>(lrm)],
              "LRM-20                6     6-20     6     1-7  8-14  15-21    10      5     6   ");
    // The expected number is computed from the same design facts rather than written down, so rows
    // added to the tables do not break this test.
    EXPECT_EQ(static_cast<int>(box.Items(kAvailableList).size()),
              static_cast<int>(RowsForDesign(DesignFactsOf(window.Session())).size()));
    // A 50-ton design is not offered the command console, and the Clan rows are not offered at all.
    for (const std::string& line : box.Items(kAvailableList)) EXPECT_NE(line.rfind("Command Console", 0), 0u);
    // The totals follow from the three entries. Heat is 3 + 6 = 9, with none from ammunition;
    // damage is 5 plus 6-20, giving 11-25; tonnage is 1 + 10 + 1 = 12; slots are 1 + 5 + 1 = 7.
    EXPECT_EQ(box.Text(kHeatTotalField), "9");
    EXPECT_EQ(box.Text(kDamageTotalField), "11-25");
    EXPECT_EQ(box.Text(kTonsTotalField), "12.00");
    EXPECT_EQ(box.Text(kCritsTotalField), "7");
    EXPECT_EQ(box.Selected(kInstalledList), -1);
    EXPECT_FALSE(box.IsEnabled(kPreviewButton)) << "no print preview yet";
    box.Press(kEquipmentOkButton);
  });
}

TEST_F(EquipmentDialog, CancelAtOnceKeepsTheListButCountsAsAChange) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kMediumLaser, "RA");
  });
  // Establishes that setting up the design leaves the flag clear, so the true value at the end can
  // only come from the dialog.
  ASSERT_FALSE(window.Session().Changed);
  InDialog(window, [](Driver& box) { box.Press(kEquipmentCancelButton); });
  EXPECT_EQ(Ids(window.Session()), (std::vector<int>{kMediumLaser}));
  // The flag does not mean that the list differs: Cancel puts back the same single laser and the
  // session still counts as changed.
  EXPECT_TRUE(window.Session().Changed);
}

TEST_F(EquipmentDialog, AddingAWeaponAsksWhereAndTheEditWindowShowsItAtOnce) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  // Both fields are read before the dialog opens, so that they can be compared while it is still
  // open, ahead of OK.
  const std::string usedBefore = Use(window).Text(kCritsUsedField);
  const std::string tonsBefore = Use(window).Text(kActualTonnageField);
  InDialog(window, [&](Driver& box) {
    desktop_.ExpectDialog("LocationBox", [](Driver& where) {
      EXPECT_EQ(where.Target().Caption(), "Choose a location.");
      EXPECT_EQ(where.Text(kItemNameLabel), "Medium Laser");
      // The order matters as well as the contents, since the first code, "RA", is the one
      // preselected when a new item is placed.
      EXPECT_EQ(where.Items(kLocationList),
                (std::vector<std::string>{"RA", "LA", "H", "RL", "LL", "RT", "LT", "CT"}));
      EXPECT_EQ(where.SelectedText(kLocationList), "RA");
      EXPECT_FALSE(where.IsVisible(kRearFiringBox)) << "no rear firing from an arm";
      EXPECT_FALSE(where.IsVisible(kLotsBox));
      where.Select(kLocationList, "RT");
      // Visibility follows the selected location while the box is open: hidden for "RA", shown as
      // soon as "RT" is chosen.
      EXPECT_TRUE(where.IsVisible(kRearFiringBox));
      where.Click(kRearFiringBox);
      where.Press(kLocationOkButton);
    });
    Add(box, "Medium Laser");
    ASSERT_EQ(box.Items(kInstalledList).size(), 1u);
    // A newly added item becomes the selected line, so Delete or Add Ammo can act on it straight
    // away.
    EXPECT_EQ(box.Selected(kInstalledList), 0);
    EXPECT_EQ(box.Items(kInstalledList)[0].substr(79), "RT(R)");
    EXPECT_EQ(box.Text(kCritsTotalField), "1");
    // The edit window behind the dialog already shows the weapon.
    EXPECT_NE(Use(window).Text(kCritsUsedField), usedBefore);
    EXPECT_NE(Use(window).Text(kActualTonnageField), tonsBefore);
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(Places(window.Session()), (std::vector<std::string>{"RT(R)"}));
  // The snapshot is what Cancel would restore. An empty first entry means that none is held once
  // the dialog has ended.
  EXPECT_TRUE(window.Session().SavedIE.IsNull(0)) << "OK drops the snapshot";
  EXPECT_TRUE(window.Session().Changed);
  // The last picked place is remembered with its rear mark, not just as "RT".
  EXPECT_EQ(window.Session().PickedLocationFull.view(), "RT(R)");
}

TEST_F(EquipmentDialog, AMissileWeaponIsFollowedByItsAmmunitionThroughBothBoxes) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  InDialog(window, [&](Driver& box) {
    ExpectLocation("LT");
    desktop_.ExpectDialog("AmmoBox", [](Driver& kinds) {
      EXPECT_EQ(kinds.Target().Caption(), "Multiple ammo type selection");
      const std::vector<std::string> lines = kinds.Items(kAmmoList);
      // The number of kinds depends on the rules level. This must be an ASSERT, because the next
      // line reads the first element.
      ASSERT_EQ(lines.size(), 6u) << "six kinds at rules level 3";
      EXPECT_EQ(lines[0], "LRM-20 Ammo                 6   ");
      EXPECT_EQ(kinds.Selected(kAmmoList), -1);
      // Pressing OK without a selection leaves the box open, which the next two steps depend on.
      kinds.Press(kAmmoOkButton);  // nothing selected: nothing happens
      kinds.Select(kAmmoList, 0);
      kinds.Press(kAmmoOkButton);
    });
    desktop_.ExpectDialog("LocationBox", [](Driver& where) {
      EXPECT_EQ(where.Text(kItemNameLabel), "LRM-20 Ammo");
      EXPECT_TRUE(where.IsVisible(kLotsBox));
      EXPECT_TRUE(where.IsVisible(kLotsLabel));
      EXPECT_FALSE(where.IsVisible(kRearFiringBox));
      // The lots box starts at one ton, so accepting the box unchanged adds a single lot.
      EXPECT_EQ(where.Text(kLotsBox), "1");
      where.Select(kLocationList, "LT");
      where.Type(kLotsBox, "3");
      where.Press(kLocationOkButton);
    });
    Add(box, "LRM-20");
    // Each lot is an entry of its own rather than a count on one entry: one launcher and three
    // lots make four lines, and each lot can later be moved or deleted separately.
    EXPECT_EQ(box.Items(kInstalledList).size(), 4u) << "three lots are three lines";
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(Ids(window.Session()), (std::vector<int>{kISLRM20, kISLRM20Ammo, kISLRM20Ammo, kISLRM20Ammo}));
  EXPECT_EQ(Places(window.Session()), (std::vector<std::string>{"LT", "LT", "LT", "LT"}));
}

TEST_F(EquipmentDialog, OneKindOfAmmunitionSkipsTheChoiceAndOneShotWeaponsAskNone) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  InDialog(window, [&](Driver& box) {
    // The first of two location boxes for a single Add: this one places the weapon in the right
    // arm, the next places its ammunition in the left.
    ExpectLocation("RA");
    // The AC/2 has one kind of ammunition: the type box never shows.
    ExpectLocation("LA");
    Add(box, "Auto Cannon/2");
    ExpectLocation("RT");
    Add(box, "LRM-5  (OS)");  // no ammunition box or second location box follows
    box.Press(kEquipmentOkButton);
  });
  // Three entries from two additions: the autocannon brings its ammunition, while the one-shot
  // launcher stands alone.
  EXPECT_EQ(Ids(window.Session()), (std::vector<int>{kISAC2, kISAC2Ammo, 28}));
}

TEST_F(EquipmentDialog, TheConsoleAndTheBoostersArePlacedWithoutAsking) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    // The console is not offered to a 50-ton design, so the weight is raised before the dialog
    // builds its list.
    s.MechTonnage = 60;
  });
  InDialog(window, [&](Driver& box) {
    Add(box, "Command Console");
    Add(box, "Jump Boosters Cls. 2");
    Add(box, "Jump Boosters Cls. 1");  // boosters are already there: nothing
    Add(box, "Jump Jet");              // nor a jump jet
    ASSERT_EQ(box.Items(kInstalledList).size(), 2u);
    // The two refused additions leave the selection on the boosters, the last item that did go in.
    EXPECT_EQ(box.Selected(kInstalledList), 1);
    box.DoubleClick(kInstalledList, 0);  // the console is never moved: no location box
    box.Press(kEquipmentOkButton);
  });
  const MechEditSession& s = window.Session();
  EXPECT_EQ(Places(s), (std::vector<std::string>{"H/CT", "RL/LL"}));
  // For an item spanning two locations, this number is the share of its slots held by the first
  // one named, here the head of "H/CT".
  EXPECT_EQ(s.IE.CritsFirstLocation(0), 1) << "one slot in the head";
  EXPECT_EQ(s.IE.CritsFirstLocation(1), 2) << "two slots in each leg";
}

// Each case pairs a design with one action that must leave the list as it was. The loop below
// gives every case its own window, so no design carries over into the next.
TEST_F(EquipmentDialog, RefusalsDoNothingAndSayNothing) {
  struct Case {
    const char* Name;
    // A std::function holds both the plain InnerSphere50 set-up and lambdas that capture the fill
    // helper.
    std::function<void(MechEditSession&)> SetUp;
    std::function<void(Driver&)> Act;
  };
  // Called with kForeignId, it makes the list long without making lines, because entries with an
  // unknown id are not shown in the installed list.
  const auto fill = [](MechEditSession& s, int id, int count) {
    for (int i = 0; i < count; ++i) s.IE.Insert(id, "CT");
  };
  const auto addAmmoForTheFirstLine = [](Driver& box) {
    box.Select(kInstalledList, 0);
    box.Press(kAddAmmoButton);
  };
  const Case cases[] = {
      {"Add without a selection", InnerSphere50, [](Driver& box) { box.Press(kAddButton); }},
      {"Add Ammo without a selection", InnerSphere50, [](Driver& box) { box.Press(kAddAmmoButton); }},
      {"Delete without a selection", InnerSphere50, [](Driver& box) { box.Press(kDeleteButton); }},
      {"Add with 53 entries",
       [&](MechEditSession& s) {
         InnerSphere50(s);
         fill(s, kForeignId, 53);
       },
       [](Driver& box) { Add(box, "Medium Laser"); }},
      {"Add Ammo with 53 entries",
       [&](MechEditSession& s) {
         InnerSphere50(s);
         s.IE.Insert(kISLRM20, "LT");
         // One launcher and 52 foreign entries make 53, the same count as in the case before. The
         // launcher goes in first and is the one visible line.
         fill(s, kForeignId, 52);
       },
       addAmmoForTheFirstLine},
      {"Add Ammo for ammunition",
       [](MechEditSession& s) {
         InnerSphere50(s);
         s.IE.Insert(kISLRM20Ammo, "LT");
       },
       addAmmoForTheFirstLine},
      {"Add Ammo for a laser",
       [](MechEditSession& s) {
         InnerSphere50(s);
         s.IE.Insert(kMediumLaser, "LT");
       },
       addAmmoForTheFirstLine},
      {"a fifth jump jet at walking 4",
       [&](MechEditSession& s) {
         InnerSphere50(s);
         fill(s, kJumpJet, 0);
         // Four jets at walking 4 reach the limit, so the one added by the action would be the
         // fifth.
         for (const char* leg : {"RL", "LL", "RT", "LT"}) s.IE.Insert(kJumpJet, leg);
       },
       [](Driver& box) { Add(box, "Jump Jet"); }},
      {"a jump jet with boosters",
       [](MechEditSession& s) {
         InnerSphere50(s);
         s.IE.Insert(kJumpBoosters, "RL/LL", 1 << 8);
       },
       [](Driver& box) { Add(box, "Jump Jet"); }},
      {"the console without a free head slot",
       [](MechEditSession& s) {
         InnerSphere50(s);
         // Needed for the console to be offered at all; otherwise the case would not get as far as
         // the check for a head slot.
         s.MechTonnage = 60;
         // The two slots of the laser use up the head, while the console needs one slot there.
         s.IE.Insert(kISLargeLaser, "H");
       },
       [](Driver& box) { Add(box, "Command Console"); }},
      {"class 2 boosters with one free slot in a leg",
       [](MechEditSession& s) {
         InnerSphere50(s);
         // Class 2 boosters take two slots in each leg. This laser leaves one free in the left
         // leg, so they are refused although the right leg has room.
         s.IE.Insert(kMediumLaser, "LL");
       },
       [](Driver& box) { Add(box, "Jump Boosters Cls. 2"); }},
  };
  for (const Case& c : cases) {
    // Puts the case's name into any failure message, since the checks below are shared by all
    // cases.
    SCOPED_TRACE(c.Name);
    EditSessionWindow& window = NewWindow(c.SetUp);
    const std::vector<int> before = Ids(window.Session());
    InDialog(window, [&](Driver& box) {
      c.Act(box);
      // Ends with OK, not Cancel: Cancel would restore the list and hide an item that had been
      // added or removed.
      box.Press(kEquipmentOkButton);
    });
    EXPECT_EQ(Ids(window.Session()), before);
    // The desktop is shared by the whole loop, so this covers the message boxes of the earlier
    // cases too.
    EXPECT_TRUE(desktop_.MessageBoxes().empty());
  }
}

TEST_F(EquipmentDialog, AWeaponWithMoreSlotsThanAreLeftIsNotOffered) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  const int left = window.Session().Totals.CritsLeft;
  // Uses up slots through heat sinks instead of list entries, which keeps the installed list
  // empty. Adding all but two of the free slots as sinks should leave two; the cast is needed
  // because the sum is an int.
  Rework(window, [left](MechEditSession& s) { s.NumHeatSinks = static_cast<std::uint8_t>(s.NumHeatSinks + left - 2); });
  // The test means nothing with another number: two free slots lie between the three of the PPC
  // and the two of the Large Laser.
  ASSERT_EQ(window.Session().Totals.CritsLeft, 2);
  InDialog(window, [&](Driver& box) {
    Add(box, "PPC");  // three slots: no location box, no message
    // Announced after the PPC has been tried, so that the box is there for the Large Laser and not
    // for the refused weapon.
    ExpectLocation("RT");
    Add(box, "Large Laser");  // two slots still go in
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(Ids(window.Session()), (std::vector<int>{kISLargeLaser}));
}

TEST_F(EquipmentDialog, DeletingSelectsTheLineThatTakesItsPlaceOrTheOneBefore) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    for (const char* at : {"RA", "LA", "RT"}) s.IE.Insert(kMediumLaser, at);
  });
  InDialog(window, [&](Driver& box) {
    box.Select(kInstalledList, 2);
    box.Press(kDeleteButton);
    EXPECT_EQ(box.Selected(kInstalledList), 1) << "the last line went: the new last line";
    box.Select(kInstalledList, 0);
    box.Press(kDeleteButton);
    EXPECT_EQ(box.Selected(kInstalledList), 0) << "the line that moved up";
    EXPECT_EQ(box.Text(kCritsTotalField), "1");
    // Relies on the selection left by the deletion before: no line is selected here, and the last
    // item still goes.
    box.Press(kDeleteButton);
    EXPECT_EQ(box.Selected(kInstalledList), -1);
    box.Press(kEquipmentOkButton);
  });
  EXPECT_TRUE(window.Session().IE.IsNull(0));
}

TEST_F(EquipmentDialog, ClearAllThenCancelRestoresEveryItem) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kISLRM20, "LT");
    s.IE.Insert(kForeignId, "CT");
    s.IE.Insert(kMediumLaser, "RT(R)");
  });
  // Copies the entire array, unused entries included, because the dialog edits the session's list
  // in place. Comparing whole entries also covers the fields that ids and places would not show.
  const std::vector<EquipmentInLocation3> before(window.Session().IE.EIL.begin(), window.Session().IE.EIL.end());
  const std::string usedBefore = Use(window).Text(kCritsUsedField);
  InDialog(window, [&](Driver& box) {
    box.Press(kClearAllButton);
    EXPECT_TRUE(box.Items(kInstalledList).empty());
    EXPECT_EQ(box.Text(kCritsTotalField), "0");
    // The edit window follows the clearing at once, which is why Cancel must refresh it as well as
    // restore the list.
    EXPECT_NE(Use(window).Text(kCritsUsedField), usedBefore);
    box.Press(kEquipmentCancelButton);
  });
  const std::vector<EquipmentInLocation3> after(window.Session().IE.EIL.begin(), window.Session().IE.EIL.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(Use(window).Text(kCritsUsedField), usedBefore) << "the window shows the restored design";
}

// The slots a moved item holds are free while its new place is chosen: an item that fills its
// location is offered that location again.
TEST_F(EquipmentDialog, MovingAnItemThatFillsItsLocationOffersThatLocation) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kISAC20, "RT");  // ten of the side torso's twelve slots
    s.IE.Insert(kISLRM20, "LT");
    s.IE.Insert(kMediumLaser, "RT");
    s.IE.Insert(kMediumLaser, "RT");
  });
  // The 10 slots of the autocannon and two single-slot lasers fill all 12. No other location has
  // ten free, so the right torso can be offered only if the moved item's own slots are counted as
  // free.
  ASSERT_EQ(window.Session().FreeCrits.FreeIn("RT"), 0);
  InDialog(window, [&](Driver& box) {
    desktop_.ExpectDialog("LocationBox", [](Driver& where) {
      EXPECT_EQ(where.SelectedText(kLocationList), "RT");
      where.Press(kLocationOkButton);
    });
    box.DoubleClick(kInstalledList, 0);
    box.Press(kEquipmentOkButton);
  });
  // The moved weapon keeps its position at the head of the list instead of being appended after
  // the others.
  EXPECT_EQ(Places(window.Session()), (std::vector<std::string>{"RT", "LT", "RT", "RT"}));
}

TEST_F(EquipmentDialog, MovingAskedWithTheOldPlaceAndCancellingKeepsItExactly) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kMediumLaser, "RA");
    // Stored with its rear mark, which the location box has to take apart: "LT" goes to the list
    // and "(R)" to the check box.
    s.IE.Insert(kISLargeLaser, "LT(R)");
    s.IE.Insert(kISLRM20Ammo, "CT");
  });
  InDialog(window, [&](Driver& box) {
    desktop_.ExpectDialog("LocationBox", [](Driver& where) {
      EXPECT_EQ(where.SelectedText(kLocationList), "LT") << "the old place without its rear mark";
      EXPECT_TRUE(where.IsChecked(kRearFiringBox)) << "and the rear mark as the default";
      where.Select(kLocationList, "RT");
      EXPECT_FALSE(where.IsChecked(kRearFiringBox)) << "a new place starts front-firing";
      where.Press(kLocationCancelButton);
    });
    box.DoubleClick(kInstalledList, 1);
    // Announced only now, after the cancelled move, so that it serves the ammunition's move.
    ExpectLocation("RT");
    box.DoubleClick(kInstalledList, 2);  // one lot of ammunition moves
    EXPECT_EQ(box.Items(kInstalledList)[2].substr(79), "RT   ");
    // Checked after another item has moved, to show that the cancelled move left both the place
    // and the rear mark alone.
    EXPECT_EQ(box.Items(kInstalledList)[1].substr(79), "LT(R)");
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(Places(window.Session()), (std::vector<std::string>{"RA", "LT(R)", "RT"}));
  EXPECT_EQ(Ids(window.Session()), (std::vector<int>{kMediumLaser, kISLargeLaser, kISLRM20Ammo}));
}

// Entries with an id neither table knows have no line; every line acts on the entry it shows.
TEST_F(EquipmentDialog, LinesActOnTheirOwnEntriesWhenForeignEntriesHaveNone) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kMediumLaser, "RA");
    s.IE.Insert(kForeignId, "CT");
    s.IE.Insert(kISLRM20, "LT");
    s.IE.Insert(kForeignId + 1, "RT");
    s.IE.Insert(kISLargeLaser, "LA");
  });
  InDialog(window, [&](Driver& box) {
    // Five entries, three lines. The indices used below are line numbers and would be wrong as
    // entry numbers.
    ASSERT_EQ(box.Items(kInstalledList).size(), 3u);
    // Line 1 is the LRM-20 (entry 2), not the foreign entry at position 1.
    desktop_.ExpectDialog("AmmoBox", [](Driver& kinds) {
      kinds.Select(kAmmoList, 0);
      kinds.Press(kAmmoOkButton);
    });
    ExpectLocation("LT");
    box.Select(kInstalledList, 1);
    box.Press(kAddAmmoButton);
    // Line 2 is the Large Laser (entry 4): it moves and keeps its place in the list.
    ExpectLocation("RT");
    box.DoubleClick(kInstalledList, 2);
    EXPECT_EQ(box.Items(kInstalledList)[2].rfind("Large Laser", 0), 0u);
    EXPECT_EQ(box.Items(kInstalledList)[2].substr(79), "RT   ");
    // Deleting line 1 removes the LRM-20 and leaves both foreign entries.
    box.Select(kInstalledList, 1);
    box.Press(kDeleteButton);
    box.Press(kEquipmentOkButton);
  });
  const MechEditSession& s = window.Session();
  // The launcher is gone from the middle and the later entries have closed up. Its ammunition
  // stays, as deleting a weapon does not remove the lots added for it.
  EXPECT_EQ(Ids(s), (std::vector<int>{kMediumLaser, kForeignId, kForeignId + 1, kISLargeLaser, kISLRM20Ammo}));
  EXPECT_EQ(Places(s), (std::vector<std::string>{"RA", "CT", "RT", "RT", "LT"}));
}

TEST_F(EquipmentDialog, TooMuchAmmunitionIsQuestionedAndYesAddsWhatFits) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    s.IE.Insert(kISAC2, "RA");
  });
  const int centre = window.Session().FreeCrits.FreeIn("CT");
  // The question's text names the number of tons that fit, so the free room must be exactly two,
  // at one slot per ton.
  ASSERT_EQ(centre, 2);
  InDialog(window, [&](Driver& box) {
    desktop_.ExpectDialog("LocationBox", [&](Driver& where) {
      // Built inside the handler because the question is owned by the location box, whose id is
      // known only once it is open.
      const ExpectedMessage question{
          .Text = "There is not room for 3 tons of ammo in that location.  Should I go ahead and add 2 tons?",
          .Caption = "Too much ammo specified",
          .Icon = MessageIcon::Question,
          .Buttons = MessageButtons::YesNo,
          .Owner = where.Target().Id()};
      ExpectedMessage no = question;
      no.Answer = MessageAnswer::No;
      // Must be announced before OK is pressed, since the question appears and is answered during
      // that press.
      desktop_.ExpectMessage(no);
      where.Select(kLocationList, "CT");
      where.Type(kLotsBox, "3");
      where.Press(kLocationOkButton);
      EXPECT_TRUE(where.IsOpen()) << "No keeps the box open";
      ExpectedMessage yes = question;
      yes.Answer = MessageAnswer::Yes;
      // The second press asks again with the place and the three tons still entered. Yes then adds
      // the two tons that fit.
      desktop_.ExpectMessage(yes);
      where.Press(kLocationOkButton);
    });
    box.Select(kInstalledList, 0);
    box.Press(kAddAmmoButton);
    box.Press(kEquipmentOkButton);
  });
  // One weapon and two lots: the third ton is dropped, not placed elsewhere.
  EXPECT_EQ(Ids(window.Session()), (std::vector<int>{kISAC2, kISAC2Ammo, kISAC2Ammo}));
}

TEST_F(EquipmentDialog, TheLotsBoxReadsTwoCharactersAndBadValuesAddNothing) {
  // Pairs a typed text with the lots it adds. Reading takes leading digits after an optional
  // space, so " 1" and "1x" both count as 1, while an empty, non-numeric, zero or negative text
  // adds nothing.
  struct Case {
    const char* Typed;
    int Lots;  // lots added
  };
  // "12" is exactly the room of RT: no question.
  const Case cases[] = {{"2", 2},  {"", 0},  {"ab", 0}, {"-3", 0}, {"0", 0},
                        {" 1", 1}, {"1x", 1}, {"12", 12}, {"99999999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    EditSessionWindow& window = NewWindow([](MechEditSession& s) {
      InnerSphere50(s);
      s.IE.Insert(kISAC2, "RA");
    });
    InDialog(window, [&](Driver& box) {
      desktop_.ExpectDialog("LocationBox", [&](Driver& where) {
        where.Select(kLocationList, "RT");
        where.Type(kLotsBox, c.Typed);
        // "99" asks for more than RT holds: the question, answered No, then Cancel.
        if (std::string(c.Typed).starts_with("99")) {
          // Shows the limit of two characters: eight nines are read as 99, not as 99999999. The 12
          // tons on offer are the room in the right torso.
          desktop_.ExpectMessage({.Text = "There is not room for 99 tons of ammo in that location.  Should I go "
                                          "ahead and add 12 tons?",
                                  .Answer = MessageAnswer::No});
          where.Press(kLocationOkButton);
          where.Press(kLocationCancelButton);
          // The box is already closed by Cancel here, so the ordinary press of OK below must not
          // follow.
          return;
        }
        where.Press(kLocationOkButton);
      });
      box.Select(kInstalledList, 0);
      box.Press(kAddAmmoButton);
      box.Press(kEquipmentOkButton);
    });
    // The 1 is the autocannon itself. Typing "12" therefore gives 13 entries, and a refused text
    // leaves just the weapon.
    EXPECT_EQ(window.Session().IE.UsedCount(), 1 + c.Lots);
  }
}

TEST_F(EquipmentDialog, ALargeWeaponWithoutASingleRoomyLocationIsSplit) {
  EditSessionWindow& window = NewWindow([](MechEditSession& s) {
    InnerSphere50(s);
    // Each launcher takes five of a side torso's twelve slots. With at most 8 free anywhere, the
    // ten slots of the autocannon fit no single location.
    s.IE.Insert(kISLRM20, "RT");  // RT and LT keep 7 free slots, the arms 8
    s.IE.Insert(kISLRM20, "LT");
  });
  InDialog(window, [&](Driver& box) {
    desktop_.ExpectDialog("LocationBox", [&](Driver& where) {
      // Single locations are missing from the choice altogether. Either pair has 8 + 7 = 15 free
      // slots, enough for ten.
      EXPECT_EQ(where.Items(kLocationList), (std::vector<std::string>{"RA/RT", "LA/LT"}));
      where.Select(kLocationList, "RA/RT");
      EXPECT_FALSE(where.IsVisible(kRearFiringBox));
      where.Press(kLocationOkButton);
    });
    // The split box runs inside the location box, before the ammunition's location box.
    desktop_.ExpectDialog("SplitBox", [](Driver& split) {
      EXPECT_EQ(split.Target().Caption(), "Split Locations Crit Allocation");
      EXPECT_EQ(split.Text(kSplitWeaponName), "Auto Cannon/20");
      EXPECT_EQ(split.Text(kSplitTotal), "Total criticals: 10");
      EXPECT_EQ(split.Text(kSplitFirstCode), "RA");
      EXPECT_EQ(split.Text(kSplitSecondCode), "RT");
      // The split starts with as much as possible in the first location: the arm's 8 free slots
      // are filled and 10 - 8 = 2 remain for the torso.
      EXPECT_EQ(split.Text(kSplitFirstSlots), "8");
      EXPECT_EQ(split.Text(kSplitSecondSlots), "2");
      split.Scroll(kSplitArrows, ScrollAction::LineDown);
      // One step moves one slot across, and the two numbers always add up to the total of 10.
      EXPECT_EQ(split.Text(kSplitFirstSlots), "7");
      EXPECT_EQ(split.Text(kSplitSecondSlots), "3");
      split.Scroll(kSplitArrows, ScrollAction::LineUp);
      // The first step returns from 7 to 8; the second has no effect, because the arm cannot hold
      // a ninth slot.
      split.Scroll(kSplitArrows, ScrollAction::LineUp);  // RA has room for 8 only
      EXPECT_EQ(split.Text(kSplitFirstSlots), "8");
      split.Scroll(kSplitArrows, ScrollAction::PageDown);  // other actions do nothing
      EXPECT_EQ(split.Text(kSplitFirstSlots), "8");
      // Escape leaves the box open, as the press of OK on the next line needs it.
      split.PressEscape();  // there is no Cancel
      split.Press(kSplitOkButton);
    });
    ExpectLocationCancelled();  // its ammunition follows; one kind, so straight to the location box
    Add(box, "Auto Cannon/20");
    EXPECT_EQ(box.Items(kInstalledList)[2].substr(79), "RA/RT");
    box.Press(kEquipmentOkButton);
  });
  const MechEditSession& s = window.Session();
  EXPECT_EQ(s.IE.GetLocation(2), "RA/RT");
  // Only the first location's share is checked here; the free slots below confirm the rest. The
  // arm goes from 8 to 0 and the torso from 7 to 5, so it took two.
  EXPECT_EQ(s.IE.CritsFirstLocation(2), 8);
  EXPECT_EQ(s.FreeCrits.FreeIn("RA"), 0);
  EXPECT_EQ(s.FreeCrits.FreeIn("RT"), 5);
}

TEST_F(EquipmentDialog, TheTargetingComputerGrowsWithItsWeaponsOrTheWeaponIsTakenBack) {
  // Returns a set-up function for a given computer location, so the roomy and the cramped design
  // differ in nothing else. The pointer may be captured because the callers pass string literals.
  const auto clan = [](const char* computerAt) {
    return [computerAt](MechEditSession& s) {
      s.MechType = ClanMech;
      s.MechTonnage = 75;
      s.WalkingMP = 4;
      s.IE.Insert(kClanERMediumLaser, "RA");
      s.IE.Insert(kClanTargetingComputer, computerAt);
      // Comes last, when both the weapon and the computer are in the list, as the computer's size
      // depends on the weapons present.
      SettleLoadedDesign(s);
    };
  };
  // In the left torso it has room to grow: both its lines show the new size.
  EditSessionWindow& roomy = NewWindow(clan("LT"));
  InDialog(roomy, [&](Driver& box) {
    // The row is looked up once and reused: the computer's figures change during the script, but
    // its position among the offered rows does not.
    const int available = LineNamed(box, kAvailableList, "Targeting Computer");
    EXPECT_EQ(box.Items(kAvailableList)[static_cast<std::size_t>(available)].substr(63, 12), "1       1   ");
    ExpectLocation("RT");
    ExpectLocationCancelled();  // the rifle's ammunition
    Add(box, "Gauss Rifle");
    // Adding the rifle raises the computer from 1 ton and 1 slot to 3 and 3. The offered row is
    // rewritten along with the installed line.
    EXPECT_EQ(box.Items(kAvailableList)[static_cast<std::size_t>(available)].substr(63, 12), "3       3   ");
    EXPECT_EQ(box.Items(kInstalledList)[1].substr(63, 10), "3      3  ");
    EXPECT_EQ(box.Items(kInstalledList).size(), 3u);
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(roomy.Session().LastTargetingComputerTons, 3);

  // Deleting the rifle shrinks it back, clearing everything shrinks it to nothing: its offered
  // line shows each size.
  InDialog(roomy, [&](Driver& box) {
    const int available = LineNamed(box, kAvailableList, "Targeting Computer");
    box.Select(kInstalledList, 2);
    box.Press(kDeleteButton);
    EXPECT_EQ(box.Items(kAvailableList)[static_cast<std::size_t>(available)].substr(63, 12), "1       1   ");
    EXPECT_EQ(box.Items(kInstalledList)[1].substr(63, 10), "1      1  ");
    EXPECT_EQ(roomy.Session().LastTargetingComputerTons, 1);
    box.Press(kClearAllButton);
    EXPECT_EQ(roomy.Session().LastTargetingComputerTons, 0);
    // Checks only that the old size is gone; what the row shows for a computer without weapons is
    // left open.
    EXPECT_NE(box.Items(kAvailableList)[static_cast<std::size_t>(available)].substr(63, 12), "1       1   ");
    box.Press(kEquipmentCancelButton);
  });
  // The snapshot dates from the opening of the dialog, so Cancel undoes both the deletion and the
  // clearing, and the size returns to 3 with the rifle.
  EXPECT_EQ(roomy.Session().LastTargetingComputerTons, 3) << "Cancel brings the rifle back";

  // In the head it cannot: the rifle is taken back with the message, and no ammunition follows.
  EditSessionWindow& cramped = NewWindow(clan("H"));
  InDialog(cramped, [&](Driver& box) {
    // Just one location box is announced, for the rifle itself. The refusal comes after the place
    // has been chosen, once the computer's new size is known.
    ExpectLocation("RT");
    desktop_.ExpectMessage({.Text = kTargetingComputerOverflowText,
                            .Caption = std::string(),
                            .Icon = MessageIcon::None,
                            .Buttons = MessageButtons::Ok,
                            .Owner = box.Target().Id()});
    Add(box, "Gauss Rifle");
    EXPECT_EQ(box.Items(kInstalledList).size(), 2u);
    // Taking the rifle back leaves no line selected, unlike a successful addition, which selects
    // the new line.
    EXPECT_EQ(box.Selected(kInstalledList), -1);
    EXPECT_EQ(box.Items(kInstalledList)[1].substr(63, 10), "1      1  ") << "the computer shrank back";
    box.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(Ids(cramped.Session()), (std::vector<int>{kClanERMediumLaser, kClanTargetingComputer}));
  // The remembered size must shrink back too, not just the displayed line, so that session and
  // list agree after OK.
  EXPECT_EQ(cramped.Session().LastTargetingComputerTons, 1);
}

}  // namespace
}  // namespace torva::testing
