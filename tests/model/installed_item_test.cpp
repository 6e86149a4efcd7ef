// An installed entry described for its design: the row it is, where it sits, and the values that
// depend on the design resolved for this one.

#include <gtest/gtest.h>

#include "../support/design_builder.h"
#include "model/installed_item.h"

namespace torva::testing {
namespace {

TEST(DescribeInstalled, EquipmentAmmoForeignAndEmptyEntries) {
  auto s = NewDesign("Describer", InnerSphereMech, 60, 4, 10);
  Install(*s, "Jump Jet", "RL");
  Install(*s, "LRM-20 Ammo", "LT");
  s->IE.Insert(999, "CT(R)");
  s->IE.InsertValue(IdOf(*s, "Small Laser"), 0x7F);  // a location value that names nothing
  Settle(*s);

  const InstalledItem jet = DescribeInstalled(*s, 0);
  ASSERT_TRUE(jet.IsEquipment());
  EXPECT_EQ(jet.Name(), "Jump Jet");
  EXPECT_EQ(jet.LocationName, "RL");
  EXPECT_EQ(jet.Values.Tons.view(), "1") << "a jump jet weighs a ton from 60 tons on";

  const InstalledItem ammo = DescribeInstalled(*s, 1);
  ASSERT_TRUE(ammo.IsAmmo());
  EXPECT_EQ(ammo.Name(), "LRM-20 Ammo");
  EXPECT_EQ(ammo.Values.Tons.view(), "1");
  EXPECT_EQ(ammo.Values.Crits.view(), "1");
  EXPECT_TRUE(ammo.Values.Damage.view().empty());

  const InstalledItem foreign = DescribeInstalled(*s, 2);
  EXPECT_EQ(foreign.Kind, InstalledKind::Foreign);
  EXPECT_EQ(foreign.Id, 999);
  EXPECT_EQ(foreign.LocationName, "CT(R)");
  EXPECT_TRUE(foreign.Name().empty());

  const InstalledItem nowhere = DescribeInstalled(*s, 3);
  EXPECT_TRUE(nowhere.IsEquipment());
  EXPECT_TRUE(nowhere.LocationName.empty());

  EXPECT_EQ(DescribeInstalled(*s, 4).Kind, InstalledKind::Foreign) << "an empty entry";
  EXPECT_EQ(DescribeInstalled(*s, 4).Id, -1);
}

}  // namespace
}  // namespace torva::testing
