// The catalogue's shape: every id once, table order by technology base, and rows the rules name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalog/catalog.h"

namespace torva {
namespace {

TEST(CatalogRows, EveryIdFromZeroTo304StandsOnceAcrossBothTables) {
  // One set takes the ids of both tables, so an id that stands in each of them fails just like one
  // repeated within a table.
  std::set<int> ids;
  for (const auto& row : EquipmentTable) EXPECT_TRUE(ids.insert(row.Id).second) << row.Id;
  for (const auto& lot : AmmoTable) EXPECT_TRUE(ids.insert(lot.Id).second) << lot.Id;
  // 305 different ids with 0 as the lowest and 304 as the highest leave no room for a gap. ASSERT
  // also keeps an empty set from being dereferenced below.
  ASSERT_EQ(ids.size(), 305u);
  EXPECT_EQ(*ids.begin(), 0);
  EXPECT_EQ(*ids.rbegin(), 304);
}

TEST(CatalogRows, InnerSphereRowsComeFirstInBothTables) {
  for (int i = 0; i < kEquipmentRows; ++i) {
    const auto& row = EquipmentTable[static_cast<std::size_t>(i)];
    const bool innerSphere = i < kInnerSphereEquipmentRows;
    // The two checks together give each row exactly one technology base.
    EXPECT_EQ(row.Has(InnerSphereTech), innerSphere) << row.Id;
    EXPECT_EQ(row.Has(ClanTech), !innerSphere) << row.Id;
    EXPECT_FALSE(row.Has(0x0100)) << row.Id;
  }
  for (int i = 0; i < kAmmoRows; ++i) {
    const auto& lot = AmmoTable[static_cast<std::size_t>(i)];
    // Compares the whole flag word, so an ammunition row may carry no other bit.
    EXPECT_EQ(lot.Flags, i < kInnerSphereAmmoRows ? 0x0040 : 0x0020) << lot.Id;
  }
}

TEST(CatalogRows, TableOrderIsNotIdOrder) {
  // The laser anti-missile system stands between the anti-missile system and the AC/2.
  const int ams = FindEquipment(10);
  // Positions are compared here: ids 10, 199 and 11 stand in three consecutive rows.
  EXPECT_EQ(FindEquipment(199), ams + 1);
  EXPECT_EQ(FindEquipment(11), ams + 2);
  EXPECT_EQ(EquipmentTable[static_cast<std::size_t>(ams + 1)].Name.trimmed(), "Laser Anti-Missile S.");
}

TEST(CatalogRows, NamesArePaddedTo21AndKeepTheirInnerBlanks) {
  const auto& row = EquipmentTable[static_cast<std::size_t>(FindEquipment(28))];
  // Eleven characters and ten blanks make 21. Trimming takes the blanks at the end but leaves the
  // two inside the name.
  EXPECT_EQ(row.Name.view(), "LRM-5  (OS)          ");
  EXPECT_EQ(row.Name.view().size(), 21u);
  EXPECT_EQ(row.Name.trimmed(), "LRM-5  (OS)");
}

TEST(CatalogRows, SameNameOncePerTechnologyBaseWithItsOwnValues) {
  const auto& inner = EquipmentTable[static_cast<std::size_t>(FindEquipment(0))];
  const auto& clan = EquipmentTable[static_cast<std::size_t>(FindEquipment(57))];
  EXPECT_EQ(inner.Name.trimmed(), "ER Large Laser");
  EXPECT_EQ(clan.Name.trimmed(), "ER Large Laser");
  // Tons and damage are joined into one text, so a difference in either is enough.
  EXPECT_NE(std::string(inner.Tons.view()) + inner.Damage.view().data(),
            std::string(clan.Tons.view()) + clan.Damage.view().data());
}

TEST(CatalogRows, OnlyTheHalfTonMachineGunLotsWeighHalfATon) {
  for (const auto& lot : AmmoTable) {
    const bool half = lot.Id == 197 || lot.Id == 198;
    EXPECT_EQ(lot.Tons.view(), half ? ".5" : "1") << lot.Id;
    EXPECT_EQ(lot.Crits.view(), "1") << lot.Id;
    if (half) {
      EXPECT_EQ(lot.Shots.view(), "100");
    }
  }
}

TEST(CatalogRows, SizeDependentTextsAreStoredAsPrinted) {
  const auto& hatchet = EquipmentTable[static_cast<std::size_t>(FindEquipment(54))];
  EXPECT_EQ(hatchet.Cost.view(), "t*5000");
  EXPECT_EQ(hatchet.CombatValue.view(), "t*1");
  // The dash is what the table prints; the weight for a given tonnage comes from ResolveForDesign.
  EXPECT_EQ(hatchet.Tons.view(), "-");
}

}  // namespace
}  // namespace torva
