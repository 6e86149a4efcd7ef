// Lookups by id, the number rules, and the values resolved for one design.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "catalog/catalog.h"
#include "catalog/number_rules.h"

namespace torva {
namespace {

// FindEquipment gives a table position, or -1 for an id the table lacks. The cast would turn -1
// into a huge index, so pass only ids that stand in the equipment table.
const EquipmentTableEntry& Row(int id) { return EquipmentTable[static_cast<std::size_t>(FindEquipment(id))]; }

TEST(CatalogLookup, IdsAreClassifiedByTheTableThatHoldsThem) {
  // Id 117 is ammunition and id 0 is equipment, so each lookup is tried with an id from the other
  // table.
  EXPECT_EQ(FindEquipment(117), -1);
  EXPECT_GE(FindAmmo(117), 0);
  EXPECT_EQ(FindAmmo(0), -1);
  EXPECT_EQ(FindEquipment(0), 0);
  // 304 is the highest id in use; 305, -1 and 32767 try the values just past both ends and far
  // outside.
  EXPECT_NE(ClassifyId(304), IdKind::Foreign);
  EXPECT_EQ(ClassifyId(305), IdKind::Foreign);
  EXPECT_EQ(ClassifyId(-1), IdKind::Foreign);
  EXPECT_EQ(ClassifyId(32767), IdKind::Foreign);
  EXPECT_EQ(ClassifyId(117), IdKind::Ammo);
}

TEST(NumberRules, ReadPrintedTexts) {
  struct Case { const char* text; int leading; int upper; };
  // A dash makes a range, so "10-20" reads as 10 and 20. A slash does not: "20/10" gives 20 for
  // both. Text without a digit gives 0.
  const Case cases[] = {
      {"1-5", 1, 5}, {"10-20", 10, 20}, {"20/10", 20, 20}, {"5 bds", 5, 5}, {"8", 8, 8},
      {"-", 0, 0},   {"", 0, 0},        {"  7", 7, 7},     {"+3", 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.leading) << c.text;
    EXPECT_EQ(UpperNumber(c.text), c.upper) << c.text;
  }
  EXPECT_FLOAT_EQ(TonsValue(".25"), 0.25f);
  EXPECT_FLOAT_EQ(TonsValue(".5"), 0.5f);
  EXPECT_FLOAT_EQ(TonsValue("10.5"), 10.5f);
  EXPECT_FLOAT_EQ(TonsValue("-"), 0.0f);
  // A number too large for an int stops at the largest int instead of wrapping round.
  EXPECT_EQ(LeadingNumber("99999999999999"), 2147483647);
}

// A desktop in a language with a decimal comma switches the C library's number format; the
// printed tables keep their point.
TEST(NumberRules, TonsValueReadsThePointUnderADecimalCommaLocale) {
  // Kept as a string of its own, because later setlocale calls may overwrite the text that the
  // returned pointer refers to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  bool comma = false;
  // Systems spell and install locales differently. A name that is not installed returns null and
  // leaves the current locale as it was, so the loop can simply try the next.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      comma = true;
      break;
    }
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  // All values are read before the locale is put back, and compared only afterwards, so that the
  // checks and later tests run under the earlier number format.
  const float half = TonsValue(".5");
  const float tenAndAHalf = TonsValue("10.5");
  const float quarter = TonsValue(".25");
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_FLOAT_EQ(half, 0.5f);
  EXPECT_FLOAT_EQ(tenAndAHalf, 10.5f);
  EXPECT_FLOAT_EQ(quarter, 0.25f);
}

TEST(NumberRules, ScaledValueReadsPerTonTexts) {
  // "t" stands for the design's tonnage: 2 times 60 is 120. A plain number ignores the tonnage,
  // and "t" without a factor gives 0.
  EXPECT_EQ(ScaledValue("t*2", 60), 120);
  EXPECT_EQ(ScaledValue("t*5000", 55), 275000);
  EXPECT_EQ(ScaledValue("-", 60), 0);
  EXPECT_EQ(ScaledValue("1500000", 20), 1500000);
  EXPECT_EQ(ScaledValue("1500000", 100), 1500000);
  EXPECT_EQ(ScaledValue("t", 100), 0);
  EXPECT_EQ(ScaledValue("", 100), 0);
}

TEST(ResolveForDesign, JumpJetsWeighByTonnageClass) {
  // Finds the row by its flag, so the test depends on no particular id. The -1 for no match has to
  // stop at the ASSERT below, before Row would use it as an index.
  const int jumpJet = [] {
    for (const auto& row : EquipmentTable) if (row.Has(JumpJet)) return static_cast<int>(row.Id);
    return -1;
  }();
  ASSERT_GE(jumpJet, 0);
  struct Case { int tonnage; const char* tons; };
  // The tonnages stand on both sides of each step: 55 and 60 around the first, 85 and 90 around
  // the second.
  for (const Case c : {Case{10, ".5"}, Case{55, ".5"}, Case{60, "1"}, Case{85, "1"}, Case{90, "2"}, Case{100, "2"}}) {
    DesignFacts design{.MechTonnage = c.tonnage};
    const auto values = ResolveForDesign(Row(jumpJet), design);
    EXPECT_EQ(values.Tons.view(), c.tons) << c.tonnage;
    EXPECT_EQ(values.Crits.view(), "1");
    // The printed text and the numeric result are resolved by separate calls, which must agree.
    EXPECT_FLOAT_EQ(ResolveNumbersForDesign(Row(jumpJet), design).Tons, TonsValue(c.tons));
  }
}

TEST(ResolveForDesign, HandHeldWeaponsAndMaceScaleWithTonnage) {
  struct Case { int id; int tonnage; const char* damage; const char* tons; };
  // Hatchet damage is a fifth of the tonnage, 55 / 5 = 11, and the mace does twice that, 22. The
  // weights fit a fifteenth rounded up: 100 / 15 is 6.67, so 7.
  const Case cases[] = {
      {54, 55, "11", "4"}, {54, 60, "12", "4"}, {54, 100, "20", "7"},  // hatchet
      {243, 55, "22", "4"},                                            // mace
  };
  for (const Case& c : cases) {
    const auto values = ResolveForDesign(Row(c.id), DesignFacts{.MechTonnage = c.tonnage});
    EXPECT_EQ(values.Damage.view(), c.damage) << c.id << " at " << c.tonnage;
    EXPECT_EQ(values.Tons.view(), c.tons);
    EXPECT_EQ(values.Crits.view(), c.tons);
  }
}

TEST(ResolveForDesign, JumpBoostersDropTheFraction) {
  EXPECT_EQ(ResolveForDesign(Row(304), DesignFacts{.MechTonnage = 55}).Tons.view(), "16");
  EXPECT_EQ(ResolveForDesign(Row(303), DesignFacts{.MechTonnage = 55}).Tons.view(), "11");
  EXPECT_EQ(JumpBoosterMP(303, 55), 2);
  EXPECT_EQ(JumpBoosterMP(304, 55), 4);
  // The same booster gives less on a heavier design: 4 MP at 55 tons, 3 at 60.
  EXPECT_EQ(JumpBoosterMP(304, 60), 3);
}

TEST(ResolveForDesign, TargetingComputerFollowsDirectFireWeaponTons) {
  const auto& computer = Row(116);
  DesignFacts none{.MechTonnage = 50, .InnerSphere = false};
  EXPECT_EQ(ResolveForDesign(computer, none).Tons.view(), "0");
  EXPECT_EQ(ResolveForDesign(computer, none).Crits.view(), "0");
  // Copied from the unarmed design, so that the weapon tons are the only difference between the
  // two results.
  DesignFacts armed = none;
  armed.TargetingWeaponTons = 12.5f;
  EXPECT_EQ(ResolveForDesign(computer, armed).Tons.view(), "3");
  EXPECT_EQ(ResolveForDesign(computer, armed).Crits.view(), "3");
  EXPECT_FLOAT_EQ(DirectFireTons(0), 5.0f);   // an energy weapon counts its tons
  EXPECT_FLOAT_EQ(DirectFireTons(117), 0.0f); // ammunition does not
}

TEST(RowsForDesign, TechnologyRulesLevelAndCommandConsole) {
  auto offered = [](const DesignFacts& d, int id) {
    // The rows come back as table positions, not ids, which is why the id goes through
    // FindEquipment before the search.
    const auto rows = RowsForDesign(d);
    return std::find(rows.begin(), rows.end(), FindEquipment(id)) != rows.end();
  };
  int console = -1;
  for (const auto& row : EquipmentTable) if (row.Has(Special) && row.Has(InnerSphereTech)) console = row.Id;
  ASSERT_GE(console, 0);
  // 55 and 60 tons lie on either side of the console's minimum weight.
  EXPECT_FALSE(offered({.MechTonnage = 55, .RulesLevel = 3}, console));
  EXPECT_TRUE(offered({.MechTonnage = 60, .RulesLevel = 3}, console));
  EXPECT_FALSE(offered({.MechTonnage = 60, .RulesLevel = 3}, 57));  // a Clan row to an IS design
  EXPECT_TRUE(offered({.MechTonnage = 60, .RulesLevel = 3, .InnerSphere = false}, 57));

  const DesignFacts level2{.MechTonnage = 60, .RulesLevel = 2};
  for (int pos : RowsForDesign(level2)) EXPECT_LE(EquipmentTable[static_cast<std::size_t>(pos)].RulesLevel, 2);
  // Goes through every weapon, also those above level 2, since the limit applies to the ammunition
  // itself.
  for (const auto& weapon : EquipmentTable)
    for (int lot : AmmoChoices(weapon, level2)) {
      EXPECT_LE(AmmoTable[static_cast<std::size_t>(lot)].RulesLevel, 2);
      EXPECT_EQ(AmmoTable[static_cast<std::size_t>(lot)].AmmoType, weapon.AmmoType);
    }
  EXPECT_TRUE(AmmoChoices(Row(0), level2).empty());  // a laser takes no ammunition
}

}  // namespace
}  // namespace torva
