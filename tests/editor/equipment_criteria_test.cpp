// The criteria that narrow the available equipment, and the criteria box that asks for them:
// three relations, blank values off, two characters read, non-numbers as 0, Help Me!, Reset and
// Cancel.

#include <gtest/gtest.h>

#include "../support/template_contents.h"
#include "catalog/number_rules.h"
#include "editor/criteria_box.h"
#include "equipment_dialog_fixture.h"

namespace torva::testing {
namespace {

// Checks the equipment filter twice: directly, by passing criteria and design facts to
// RowsMatching, and through the criteria box as a user would fill it in. The direct tests set one
// criterion at a time and compare the resulting rows by name or by count. The box tests run nested
// scripts, the criteria box inside the equipment dialog, and compare the available list before and
// after each way of ending the box.
EquipmentCriteria One(CriterionIndex which, const char* value, Relation relation) {
  EquipmentCriteria criteria;
  criteria.Items[static_cast<std::size_t>(which)] = {value, relation};
  return criteria;
}

std::vector<std::string> NamesOf(const std::vector<int>& rows) {
  std::vector<std::string> names;
  // The rows are indexes into EquipmentTable. Names are trimmed so that they compare equal to
  // plain literals.
  for (int row : rows) names.emplace_back(EquipmentTable[static_cast<std::size_t>(row)].Name.trimmed());
  return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
  // Matches the whole name, not a part of it, so callers must spell it exactly as the table does.
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Only the tonnage varies between calls, since some figures, such as the jump jet's weight and the
// hatchet's damage, depend on it.
DesignFacts InnerSphereAt(int tonnage) {
  DesignFacts facts;
  facts.MechTonnage = tonnage;
  facts.RulesLevel = 3;
  facts.InnerSphere = true;
  return facts;
}

TEST(EquipmentCriteria, EachCriterionComparesItsFigureByItsRelation) {
  // Tonnage below 1: the small laser and machine gun stay; the jump jet until 55 tons (.5).
  const auto light50 = NamesOf(RowsMatching(One(kTonnageCriterion, "1", Relation::Less), InnerSphereAt(50)));
  // 50 and 60 tons lie on either side of the step at 55, so the same row passes for one design and
  // fails for the other.
  const auto light60 = NamesOf(RowsMatching(One(kTonnageCriterion, "1", Relation::Less), InnerSphereAt(60)));
  EXPECT_TRUE(Has(light50, "Small Laser"));
  EXPECT_TRUE(Has(light50, "Machine Gun"));
  EXPECT_TRUE(Has(light50, "Jump Jet"));
  EXPECT_FALSE(Has(light60, "Jump Jet"));
  // It weighs exactly 1 ton, which shows that Less leaves out the equal value.
  EXPECT_FALSE(Has(light50, "Medium Laser"));

  const std::vector<int> oneSlot = RowsMatching(One(kSlotsCriterion, "1", Relation::Equal), InnerSphereAt(50));
  // An empty result would let the loop below pass without checking a single row.
  ASSERT_FALSE(oneSlot.empty());
  for (int row : oneSlot)
    EXPECT_EQ(LeadingNumber(ResolveForDesign(EquipmentTable[static_cast<std::size_t>(row)], InnerSphereAt(50)).Crits.view()), 1);

  const auto hot = NamesOf(RowsMatching(One(kHeatCriterion, "5", Relation::Greater), InnerSphereAt(50)));
  EXPECT_TRUE(Has(hot, "PPC"));
  // A range is judged by its first number: 4 is not above 5, although 8 would be.
  EXPECT_FALSE(Has(hot, "Ultra AC-10")) << "heat 4-8 counts as 4";
  // Greater is strictly greater: the rows of heat 5 itself are not above 5.
  const auto five = NamesOf(RowsMatching(One(kHeatCriterion, "5", Relation::Equal), InnerSphereAt(50)));
  ASSERT_FALSE(five.empty());
  // The two results are compared by name, so this relies on no name having one row at heat 5 and
  // another above it.
  for (const std::string& name : five) EXPECT_FALSE(Has(hot, name.c_str())) << name;

  const auto hard = NamesOf(RowsMatching(One(kDamageCriterion, "6", Relation::Equal), InnerSphereAt(50)));
  EXPECT_TRUE(Has(hard, "LRM-20")) << "damage 6-20 counts as 6";
  // Damage as resolved for the design: a hatchet strikes for a fifth of the tonnage.
  EXPECT_TRUE(Has(NamesOf(RowsMatching(One(kDamageCriterion, "10", Relation::Equal), InnerSphereAt(50))), "Hatchet"));
  // 50 / 5 = 10 matches, while 60 / 5 = 12 does not.
  EXPECT_FALSE(Has(NamesOf(RowsMatching(One(kDamageCriterion, "10", Relation::Equal), InnerSphereAt(60))), "Hatchet"));
}

TEST(EquipmentCriteria, BlankValuesAreOffAndOtherTextsReadAsNumbers) {
  // The count without any criteria, for the same design, is the measure of "every row" below.
  const std::size_t all = RowsForDesign(InnerSphereAt(50)).size();
  // Each case sets exactly one of the two flags; a case with neither would check nothing.
  struct Case {
    const char* Value;
    Relation Compare;
    bool All;   // every offered row passes
    bool None;  // no row passes
  };
  // A blank read as 0 would pass no row with Less, so the full count shows that the criterion is
  // really off.
  const Case cases[] = {
      {"", Relation::Less, true, false},   {"  ", Relation::Equal, true, false},
      {"ab", Relation::Less, false, true},  // letters count as 0: nothing weighs less
      {"-1", Relation::Less, false, true},
      {"99", Relation::Less, true, false},
  };
  for (const Case& c : cases) {
    const std::size_t n = RowsMatching(One(kTonnageCriterion, c.Value, c.Compare), InnerSphereAt(50)).size();
    if (c.All) {
      EXPECT_EQ(n, all) << '"' << c.Value << '"';
    }
    if (c.None) {
      EXPECT_EQ(n, 0u) << '"' << c.Value << '"';
    }
  }
}

class CriteriaBoxTest : public EquipmentDialogTest {
 protected:
  // Opens the criteria box from the equipment dialog and runs `script` in it.
  void InCriteria(Driver& dialog, const std::function<void(Driver&)>& script) {
    // Queued before the press that opens the box. The helper does not end the box, so the script
    // has to press OK, Cancel or Reset itself.
    desktop_.ExpectDialog("CriteriaBox", [&](Driver& box) {
      // The owner is the equipment dialog, not the edit window behind it.
      EXPECT_EQ(desktop_.OwnerOf(box.Target()), dialog.Target().Id());
      script(box);
    });
    dialog.Press(kCriteriaButton);
  }
};

TEST_F(CriteriaBoxTest, TheLayoutKeepsItsCaptionAndControls) {
  using K = ControlKind;
  const DialogTemplate& layout = CriteriaBoxTemplate();
  EXPECT_EQ(layout.Caption, "Equipment List Criterian");
  EXPECT_EQ(LabelsOf(layout), (std::vector<std::string>{
                                  "Type indicates the following: empty for less than, X for equal to, shaded for "
                                  "greater than.",
                                  "Tonnage", "Critical", "Heat", "Damage"}));
  // Each relation box is followed by the edit box for its value: 101 and 102, 106 and 107, 109 and
  // 110, 111 and 112.
  EXPECT_EQ(ControlsOf(layout), (std::vector<ControlLine>{{101, K::ThreeState, "Type"},
                                                          {102, K::Edit, ""},
                                                          {103, K::Button, "&Help Me!"},
                                                          {104, K::Button, "&OK"},
                                                          {105, K::Button, "&Cancel"},
                                                          {106, K::ThreeState, "Type"},
                                                          {107, K::Edit, ""},
                                                          {108, K::Button, "&Reset"},
                                                          {109, K::ThreeState, "Type"},
                                                          {110, K::Edit, ""},
                                                          {111, K::ThreeState, "Type"},
                                                          {112, K::Edit, ""}}));
}

TEST_F(CriteriaBoxTest, OkFiltersCancelKeepsResetShowsAllAndHelpSaysItIsNotThere) {
  EditSessionWindow& window = NewWindow(InnerSphere50);
  InDialog(window, [&](Driver& dialog) {
    const std::vector<std::string> full = dialog.Items(kAvailableList);
    InCriteria(dialog, [&](Driver& box) {
      desktop_.ExpectMessage({.Text = "Help not implemented at this time.",
                              .Caption = std::string(),
                              .Icon = MessageIcon::Error,
                              .Owner = box.Target().Id()});
      box.Press(kHelpMeButton);
      box.PressEscape();  // does nothing
      box.Close();        // nor does Close
      EXPECT_TRUE(box.IsOpen());
      // One click moves the box from empty, less than, to its next state.
      box.Click(kSlotsRelationBox);  // crossed: equal to
      EXPECT_EQ(box.Check(kSlotsRelationBox), 1);
      box.Type(kSlotsValueBox, "1");
      // The relation is left at less than, so a row must now take one slot and also weigh under 10
      // tons.
      box.Type(kTonnageValueBox, "100");  // read as 10
      box.Press(kCriteriaOkButton);
    });
    const std::vector<std::string> oneSlot = dialog.Items(kAvailableList);
    EXPECT_LT(oneSlot.size(), full.size());
    // The slots figure starts at column 71. Comparing three characters with the padding keeps a
    // figure such as 10 from passing as 1.
    for (const std::string& line : oneSlot) EXPECT_EQ(line.substr(71, 3), "1  ") << line;
    // The medium laser meets both criteria, with one slot and 1 ton.
    EXPECT_NE(LineNamed(dialog, kAvailableList, "Medium Laser"), -1);

    InCriteria(dialog, [](Driver& box) {
      EXPECT_EQ(box.Text(kSlotsValueBox), "") << "the box opens empty every time";
      // Heat below 0 would match nothing, so a Cancel that applied the value would show up as an
      // emptied list.
      box.Type(kHeatValueBox, "0");
      box.Press(kCriteriaCancelButton);
    });
    EXPECT_EQ(dialog.Items(kAvailableList), oneSlot) << "Cancel leaves the list as it was";

    // Only rows offered to the design pass, and "&Add" takes the row from the line.
    ExpectLocation("RT");
    // The list is still filtered here, so a line's number need not be its row in the full list;
    // the id checked at the end proves that the right row was added.
    Add(dialog, "Medium Laser");

    InCriteria(dialog, [](Driver& box) {
      // Reset has to ignore this value as well as drop the slots criterion set earlier, or the
      // full list would not come back.
      box.Type(kTonnageValueBox, "5");
      box.Press(kCriteriaResetButton);
    });
    EXPECT_EQ(dialog.Items(kAvailableList), full);
    dialog.Press(kEquipmentOkButton);
  });
  EXPECT_EQ(window.Session().IE.GetETI(0), kMediumLaser);
}

}  // namespace
}  // namespace torva::testing
