// The sort-fields dialog: how it shows the run's keys, the keys it gives back, and when the
// settings block takes them.

#include "shell/sort_fields_dialog.h"

#include <algorithm>

#include "../support/template_contents.h"
#include "platform/script/scripted_test.h"
#include "shell/settings.h"

namespace torva {
namespace {

// Puts the dialog through scripted user actions and compares the end code, the caller's keys and
// the settings block. Run hands keys_ and settings_ to the dialog, so what it writes back shows in
// those two fields once the modal run returns. Control ids tie the tests together: 101 to 103 are
// the key lists, 104 to 106 their descending boxes, 109 the permanent box.
class SortFieldsDialogTest : public ScriptedTest {
 protected:
  // Runs the dialog over `keys` with the script; gives its end code.
  int Run(std::function<void(Driver&)> script) {
    desktop_.ExpectDialog("SortFieldsBox", std::move(script));
    SortFieldsDialog dialog(keys_, settings_);
    return desktop_.RunModal(dialog, kNoWindow);
  }

  // A key's size is its one-based place in the drop-down list and its sign the direction: -2 is
  // Tonnage descending, 0 no key, 3 Technology ascending.
  SortKeys keys_{-2, 0, 3};
  Settings settings_;
};

TEST_F(SortFieldsDialogTest, TheLayoutHoldsThreeFieldsTheirDescendingBoxesAndMakePermanent) {
  using K = ControlKind;
  using testing::ControlLine;
  const DialogTemplate& layout = SortFieldsTemplate();
  EXPECT_EQ(layout.Caption, "Sort Fields");
  const std::vector<std::string> labels = testing::LabelsOf(layout);
  for (const char* label : {"Sort Field 1", "Sort Field 2", "Sort Field 3", "Descending"})
    EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 1) << label;
  EXPECT_EQ(labels.size(), 4u);
  EXPECT_EQ(testing::ControlsOf(layout), (std::vector<ControlLine>{{101, K::DropDown, ""},
                                                          {102, K::DropDown, ""},
                                                          {103, K::DropDown, ""},
                                                          {104, K::CheckBox, ""},
                                                          {105, K::CheckBox, ""},
                                                          {106, K::CheckBox, ""},
                                                          {107, K::Button, "&OK"},
                                                          {108, K::Button, "&Cancel"},
                                                          {109, K::CheckBox, "Make changes permanent"}}));
}

TEST_F(SortFieldsDialogTest, OpensWithTheKeysOfTheRunAndAZeroKeyAsAnEmptyField) {
  Run([](Driver& d) {
    EXPECT_EQ(d.Items(101), (std::vector<std::string>{"Name", "Tonnage", "Technology", "None"}));
    EXPECT_EQ(d.SelectedText(101), "Tonnage");
    // A zero key selects nothing, although the list has a "None" entry.
    EXPECT_EQ(d.Selected(102), -1);
    EXPECT_EQ(d.SelectedText(103), "Technology");
    EXPECT_TRUE(d.IsChecked(104));
    EXPECT_FALSE(d.IsChecked(105));
    EXPECT_FALSE(d.IsChecked(106));
    EXPECT_FALSE(d.IsChecked(109));
    d.Press(108);
  });
}

TEST_F(SortFieldsDialogTest, OkGivesTheKeysWithNoneAndDescendingNoneAsZero) {
  const int code = Run([](Driver& d) {
    d.Select(101, "Name");
    d.Click(104);         // Name descending: -1
    d.Select(102, "None");
    d.Click(105);         // "None" descending stays none
    d.Select(103, "Tonnage");
    d.Press(107);
  });
  EXPECT_EQ(code, 1);
  // Box 104 opened checked because of the key -2, so the click cleared it and Name comes back as
  // 1. None gives 0 even with box 105 checked.
  EXPECT_EQ(keys_, (SortKeys{1, 0, 2}));
  // Not permanent: the stored keys stay the defaults.
  EXPECT_EQ(settings_.StoredSortKeys(), (SortKeys{1, 0, 0}));
}

TEST_F(SortFieldsDialogTest, MakeChangesPermanentStoresTheKeysInTheSettings) {
  Run([](Driver& d) {
    d.Click(109);
    d.Press(107);
  });
  // No field was touched, so the sign of -2 must survive and the empty second field must come back
  // as 0.
  EXPECT_EQ(keys_, (SortKeys{-2, 0, 3}));
  EXPECT_EQ(settings_.StoredSortKeys(), (SortKeys{-2, 0, 3}));
  // The first key lies at offset 3 as a signed byte: -2 is 256 - 2 = 254, or 0xFE.
  EXPECT_EQ(settings_.Bytes()[3], 0xFE);
}

TEST_F(SortFieldsDialogTest, CancelChangesNothing) {
  const int code = Run([](Driver& d) {
    d.Select(101, "Name");
    // Checked before cancelling, to prove that the box alone stores nothing.
    d.Click(109);
    d.Press(108);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(keys_, (SortKeys{-2, 0, 3}));
  EXPECT_EQ(settings_.StoredSortKeys(), (SortKeys{1, 0, 0}));
}

}  // namespace
}  // namespace torva
