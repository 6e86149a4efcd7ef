// The mech chooser: its lines in the run's sort order, the action once per chosen design in list
// order, and the sort-fields dialog that reorders it for the run or for good.

#include "shell/mech_chooser.h"

#include "../support/mech_files.h"
#include "../support/template_contents.h"
#include "files/mech_file_operations.h"
#include "platform/script/scripted_test.h"
#include "shell/settings.h"

namespace torva {
namespace {

using namespace torva::testing;

// Runs the chooser over a file of five designs stored in an order that matches none of the sort
// orders used here, so a sorted list cannot come about by chance. PlainRecord takes the name, the
// tonnage and a technology number; the last two have defaults.
class MechChooserTest : public ScriptedTest {
 protected:
  MechChooserTest() {
    WriteBytes(file_, FileOf(std::vector{PlainRecord("Wash", 20, 0), PlainRecord("atoll", 100, 0),
                                         PlainRecord("Bane", 100, 1), PlainRecord("Locket", 20, 4),
                                         PlainRecord("Crab", 50, 2)}));
  }

  // Runs the chooser over the file; the chosen keys (trimmed) land in chosen_.
  int Run(std::function<void(Driver&)> script, const std::string& file = {}) {
    // The dialog is modal, so its script is queued before ChooseMechs is called. An empty file
    // argument selects the fixture's own file. The result is 1 after OK and 0 after Cancel.
    desktop_.ExpectDialog("ChooseMech", std::move(script));
    return ChooseMechs(desktop_, kNoWindow, file.empty() ? file_.string() : file, keys_, settings_,
                       [this](const NameKey& key) {
                         std::string name(key.view());
                         // Keys arrive padded with blanks. For a key of blanks alone,
                         // find_last_not_of returns npos, adding 1 wraps it to 0, and the whole
                         // string is erased.
                         name.erase(name.find_last_not_of(' ') + 1);
                         chosen_.push_back(name);
                       });
  }

  // Cuts each line at its first blank, so it suits one-word names only; "Caf\xE9 Racer" would lose
  // its second word.
  static std::vector<std::string> Names(const Driver& d) {
    std::vector<std::string> names;
    for (const std::string& line : d.Items(101)) {
      names.push_back(line.substr(0, line.find(' ')));
    }
    return names;
  }

  TempFolder folder_;
  // Built from folder_, so folder_ must stay declared above it: members are initialised in the
  // order of their declaration.
  std::filesystem::path file_ = folder_ / "MECHS.MEC";
  // ChooseMechs changes these keys when the sort order is changed, so tests read them back after
  // the run.
  SortKeys keys_ = kDefaultSortKeys;
  Settings settings_;
  std::vector<std::string> chosen_;
};

TEST_F(MechChooserTest, TheLayoutHoldsTheListTheButtonsAndTheColumnHeadings) {
  using K = ControlKind;
  const DialogTemplate& layout = ChooseMechTemplate();
  EXPECT_EQ(layout.Caption, "Choose one of the following mechs.");
  EXPECT_EQ(layout.Face, FontFace::FixedPitch);
  EXPECT_EQ(layout.FontPoints, 8);
  EXPECT_EQ(LabelsOf(layout), (std::vector<std::string>{"Mech name", "Tons", "Technology"}));
  EXPECT_EQ(ControlsOf(layout), (std::vector<ControlLine>{{101, K::List, ""},
                                                          {102, K::Button, "&OK"},
                                                          {103, K::Button, "&Cancel"},
                                                          {104, K::Button, "&Sort Ordering"}}));
  EXPECT_TRUE(HasFlag(layout.Find(101)->Flags, ControlFlags::MultiSelect));
  EXPECT_EQ(layout.DefaultButton(), 102);
}

// Comparing plain bytes would put "Bane" before "atoll", because capitals have lower codes than
// small letters. The expected list starts with atoll, so case must be ignored.
TEST_F(MechChooserTest, ListsEveryDesignByNameWithoutLetterCase) {
  Run([](Driver& d) {
    EXPECT_EQ(d.Target().Caption(), "Choose one of the following mechs.");
    EXPECT_EQ(Names(d), (std::vector<std::string>{"atoll", "Bane", "Crab", "Locket", "Wash"}));
    // The name fills 21 columns, then come a blank and the tonnage set right in three columns, so
    // 100 and 50 end in the same column. The technology is padded to the 12 characters of "Inner
    // Sphere".
    EXPECT_EQ(d.Items(101)[0], "atoll                 100 Inner Sphere");
    EXPECT_EQ(d.Items(101)[2], "Crab                   50 IS LAM      ");
    EXPECT_TRUE(d.IsEnabled(102));
    d.Press(103);
  });
  EXPECT_TRUE(chosen_.empty());
}

// A missing file is not an error: the chooser still opens, but with no lines and OK disabled, so
// Cancel is the way out and the result is 0.
TEST_F(MechChooserTest, AMissingFileGivesAnEmptyListAndNoOk) {
  EXPECT_EQ(Run(
                [](Driver& d) {
                  EXPECT_TRUE(d.Items(101).empty());
                  EXPECT_FALSE(d.IsEnabled(102));
                  d.Press(103);
                },
                (folder_ / "NONE.MEC").string()),
            0);
}

// The number of a sort key names the column, 1 for the name, 2 for the tonnage and 3 for the
// technology. A minus sign sorts from high to low, and 0 leaves a key unused.
TEST_F(MechChooserTest, OkRunsTheActionOncePerChosenLineInListOrder) {
  keys_ = {-2, 1, 0};  // heaviest first, equal tonnage by name
  EXPECT_EQ(Run([](Driver& d) {
              EXPECT_EQ(Names(d), (std::vector<std::string>{"atoll", "Bane", "Crab", "Locket", "Wash"}));
              d.Toggle(101, 4);
              d.Toggle(101, 0);
              d.Toggle(101, 2);
              d.Toggle(101, 3);
              d.Toggle(101, 3);  // a second click deselects
              d.Press(102);
            }),
            1);
  EXPECT_EQ(chosen_, (std::vector<std::string>{"atoll", "Crab", "Wash"}));
}

// The result is still 1, so it tells OK from Cancel and not whether a design was chosen.
TEST_F(MechChooserTest, OkWithNothingSelectedEndsWithoutAction) {
  EXPECT_EQ(Run([](Driver& d) { d.Press(102); }), 1);
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(MechChooserTest, ADoubleClickChoosesTheSelectedLines) {
  Run([](Driver& d) {
    d.Toggle(101, 1);
    d.DoubleClick(101, 3);
  });
  EXPECT_EQ(chosen_, (std::vector<std::string>{"Bane", "Locket"}));
}

// The list shows the full 30 characters, but a key holds 21. The 21st character here is a blank,
// which Run trims, leaving 20.
TEST_F(MechChooserTest, ChoosingALongNameGivesItsKey) {
  WriteBytes(file_, FileOf(std::vector{PlainRecord("Thirty characters of mech name")}));
  Run([](Driver& d) {
    EXPECT_EQ(d.Items(101)[0], "Thirty characters of mech name  50 Inner Sphere");
    d.Toggle(101, 0);
    d.Press(102);
  });
  EXPECT_EQ(chosen_, std::vector<std::string>{"Thirty characters of"});
}

// The file stores the accented letter as one byte, E9, while the list shows it as two bytes of
// UTF-8. Padding must count characters, or the tonnage column would shift by one.
TEST_F(MechChooserTest, AnAccentedNameReadsRightAndKeepsItsStoredKey) {
  WriteBytes(file_, FileOf(std::vector{PlainRecord("Caf\xE9 Racer")}));
  Run([](Driver& d) {
    EXPECT_EQ(d.Items(101)[0], "Caf\xC3\xA9 Racer             50 Inner Sphere");  // still 21 characters wide
    d.Toggle(101, 0);
    d.Press(102);
  });
  EXPECT_EQ(chosen_, std::vector<std::string>{"Caf\xE9 Racer"});  // the key as the file holds it
}

// The sort dialog opens inside the press of button 104, while the chooser's script is still
// running, so its script is queued second.
TEST_F(MechChooserTest, SortOrderingReordersTheListForTheRunAndDropsTheSelection) {
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    d.Toggle(101, 0);
    d.Press(104);
    // Technology rises first and heavier designs lead within it: atoll (100) and Wash (20) share
    // technology 0, then come Bane with 1, Crab with 2 and Locket with 4.
    EXPECT_EQ(Names(d), (std::vector<std::string>{"atoll", "Wash", "Bane", "Crab", "Locket"}));
    EXPECT_TRUE(d.SelectedItems(101).empty());
    d.Press(103);
  });
  desktop_.ExpectDialog("SortFieldsBox", [](Driver& d) {
    d.Select(101, "Technology");
    d.Select(102, "Tonnage");
    d.Click(105);
    d.Press(107);
  });
  ChooseMechs(desktop_, kNoWindow, file_.string(), keys_, settings_, [](const NameKey&) {});
  EXPECT_EQ(keys_, (SortKeys{3, -2, 0}));
  // Box 109 was not clicked, so the new order applies to keys_ alone and the stored keys stay at
  // their defaults.
  EXPECT_EQ(settings_.StoredSortKeys(), kDefaultSortKeys);
}

TEST_F(MechChooserTest, SortOrderingCancelledKeepsListAndSelection) {
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    d.Toggle(101, 1);
    d.Press(104);
    EXPECT_EQ(Names(d), (std::vector<std::string>{"atoll", "Bane", "Crab", "Locket", "Wash"}));
    EXPECT_EQ(d.SelectedItems(101), std::vector<int>{1});
    d.Press(102);
  });
  desktop_.ExpectDialog("SortFieldsBox", [](Driver& d) {
    d.Select(101, "Tonnage");
    d.Press(108);
  });
  ChooseMechs(desktop_, kNoWindow, file_.string(), keys_, settings_,
              [this](const NameKey& key) { chosen_.emplace_back(key.view()); });
  EXPECT_EQ(keys_, kDefaultSortKeys);
  // This action does not trim, so the key appears with the blanks that pad it to 21 characters.
  EXPECT_EQ(chosen_, std::vector<std::string>{"Bane                 "});
}

// Clicking 104 turns the first key, Tonnage, into -2. Clicking 109 also writes the keys to the
// settings, so both places must agree.
TEST_F(MechChooserTest, MakeChangesPermanentReachesTheSettingsBlock) {
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    d.Press(104);
    d.Press(103);
  });
  desktop_.ExpectDialog("SortFieldsBox", [](Driver& d) {
    d.Select(101, "Tonnage");
    d.Click(104);
    d.Click(109);
    d.Press(107);
  });
  ChooseMechs(desktop_, kNoWindow, file_.string(), keys_, settings_, [](const NameKey&) {});
  EXPECT_EQ(keys_, (SortKeys{-2, 0, 0}));
  EXPECT_EQ(settings_.StoredSortKeys(), (SortKeys{-2, 0, 0}));
}

TEST_F(MechChooserTest, DeleteAsksOncePerChosenDesignInListOrder) {
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    d.Toggle(101, 4);
    d.Toggle(101, 2);
    d.Toggle(101, 0);
    d.Press(102);
  });
  // The questions come while the chooser is still shown, in list order.
  for (const char* name : {"atoll", "Crab", "Wash"}) {
    desktop_.ExpectMessage({.Text = "Are you sure you want to delete the mech, " +
                                    std::string(NameKey::Of(name).view()) + "?\n",
                            .Caption = "Delete confirmation",
                            .Answer = std::string(name) == "Crab" ? MessageAnswer::No
                                                                   : MessageAnswer::Yes});
  }
  const std::string file = file_.string();
  // The action receives a key and not a line number, so a design already deleted from the file
  // cannot shift the ones still to come.
  ChooseMechs(desktop_, kNoWindow, file, keys_, settings_, [&](const NameKey& key) {
    DeleteDesign(desktop_, kNoWindow, file, key);
  });
  // The survivors keep their order in the file, not that of the list: Crab was answered with No
  // and stays last.
  EXPECT_EQ(NamesIn(file_), (std::vector<std::string>{"Bane", "Locket", "Crab"}));
}

// The scheme changes after the chooser was built and the next call already follows it, so the
// chooser must read the settings anew and not keep a copy. settings_ has to outlive it.
TEST_F(MechChooserTest, ColoursFollowTheSetting) {
  MechChooser chooser(desktop_, file_.string(), keys_, settings_, [](const NameKey&) {});
  ASSERT_TRUE(chooser.ColorsFor(ColorTarget::List, 101).has_value());
  EXPECT_EQ(chooser.ColorsFor(ColorTarget::List, 101)->Background, (Rgb{0, 0, 255}));
  settings_.SetColorScheme(1);
  EXPECT_EQ(chooser.ColorsFor(ColorTarget::List, 101), std::nullopt);
}

}  // namespace
}  // namespace torva
