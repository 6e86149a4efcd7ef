// Where items may go: hand-held weapons and maces in an arm with a free hand, torso-only rows in
// the torso, jump jets by leg count and never in the head, splittable rows also across two
// adjacent locations, ammunition wherever a lot fits, and how a split starts and moves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/design_builder.h"
#include "model/placement_rules.h"

namespace torva::testing {
namespace {

const EquipmentTableEntry& Row(int id) { return EquipmentTable[static_cast<std::size_t>(FindEquipment(id))]; }

std::vector<std::string> Names(const OfferedLocations& offered) { return {offered.begin(), offered.end()}; }

TEST(PlacementRules, EachKindOfRowIsOfferedItsLocationsInOrder) {
  using Names_ = std::vector<std::string>;
  struct Case {
    const char* Name;
    int Type;
    const char* Row;
    std::function<void(MechEditSession&)> SetUp;
    Names_ Offered;
  };
  const auto none = [](MechEditSession&) {};
  const Case cases[] = {
      {"a laser goes anywhere", InnerSphereMech, "Medium Laser", none, {"RA", "LA", "H", "RL", "LL", "RT", "LT", "CT"}},
      {"a hatchet only into an arm with a hand", InnerSphereMech, "Hatchet", none, {"RA", "LA"}},
      {"a hatchet without the right hand", InnerSphereMech, "Hatchet",
       [](MechEditSession& s) { s.Actuators.RightHand = false; }, {"LA"}},
      {"a mace without either hand", InnerSphereMech, "Mace",
       [](MechEditSession& s) { s.Actuators.RightHand = s.Actuators.LeftHand = false; }, {}},
      {"a second hatchet", InnerSphereMech, "Hatchet", [](MechEditSession& s) { Install(s, "Hatchet", "RA"); },
       {"LA"}},
      {"a claw beside a mace", InnerSphereMech, "Claw", [](MechEditSession& s) { Install(s, "Mace", "LA"); },
       {"RA"}},
      {"a coolant system only into the torso", InnerSphereMech, "Coolant System", none, {"RT", "LT", "CT"}},
      {"a jump jet on two legs", InnerSphereMech, "Jump Jet", none, {"RL", "LL", "RT", "LT", "CT"}},
      {"a jump jet on four legs", InnerSphereFourLegged, "Jump Jet", none,
       {"RA", "LA", "RL", "LL", "RT", "LT", "CT"}},
      {"an AC/20 with room in the side torsos", InnerSphereMech, "Auto Cannon/20", none,
       {"RT", "LT", "RA/RT", "RL/RT", "LA/LT", "LL/LT", "RT/CT", "LT/CT"}},
      {"an AC/20 without a single roomy location", InnerSphereMech, "Auto Cannon/20",
       [](MechEditSession& s) {
         Install(s, "LRM-20", "RT");
         Install(s, "LRM-20", "LT");
       },
       {"RA/RT", "LA/LT"}},
      {"a split whose two locations hold exactly its slots", InnerSphereMech, "Auto Cannon/20",
       [](MechEditSession& s) {
         Install(s, "LRM-20", "RT");
         Install(s, "LRM-20", "LT");
         Install(s, "Auto Cannon/5", "RA");
         Install(s, "Medium Laser", "RA");  // RA keeps 3 free slots, RT 7: ten together
       },
       {"RA/RT", "LA/LT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto s = NewDesign("Placer", c.Type, 50, 4, 10);
    c.SetUp(*s);
    Settle(*s);
    EXPECT_EQ(Names(LocationsForEquipment(Row(IdOf(*s, c.Row)), *s)), c.Offered);
  }
}

TEST(PlacementRules, AmmunitionGoesWhereALotFits) {
  auto s = NewDesign("Loader", InnerSphereMech, 50, 4, 10);
  Install(*s, "Medium Laser", "H");  // the head's last free slot
  Install(*s, "Medium Laser", "CT");
  Install(*s, "Medium Laser", "CT");
  Settle(*s);
  const AmmoTableEntry& lot = AmmoTable[static_cast<std::size_t>(FindAmmo(IdOf(*s, "LRM-20 Ammo")))];
  EXPECT_EQ(Names(LocationsForAmmo(lot, *s)), (std::vector<std::string>{"RA", "LA", "RL", "LL", "RT", "LT"}));
}

TEST(PlacementRules, RearFiringIsForWeaponsInTheTorsoAndLegs) {
  const EquipmentTableEntry& laser = Row(4);
  const EquipmentTableEntry& jet = Row(55);
  for (const char* code : {"RT", "LT", "CT", "RL", "LL"}) EXPECT_TRUE(MayFireToRear(laser, code)) << code;
  for (const char* code : {"RA", "LA", "H", "RA/RT"}) EXPECT_FALSE(MayFireToRear(laser, code)) << code;
  EXPECT_FALSE(MayFireToRear(jet, "RT")) << "not a weapon";
  EXPECT_TRUE(MayFireToRear(Row(22), "LT")) << "a missile weapon (LRM-20)";
  EXPECT_TRUE(MayFireToRear(Row(11), "CT")) << "a ballistic weapon (AC/2)";
}

TEST(PlacementRules, ASplitStartsFullInTheFirstLocationAndMovesOneSlotAtATime) {
  struct Case {
    int FreeFirst, FreeSecond, Slots;
    SplitShares Start, AfterRight, AfterLeft;  // one arrow from the start
  };
  const Case cases[] = {
      {6, 10, 10, {6, 4}, {5, 5}, {6, 4}},    // the first location is full already
      {11, 10, 10, {9, 1}, {8, 2}, {9, 1}},   // the second keeps at least one slot
      {10, 1, 10, {9, 1}, {9, 1}, {9, 1}},    // the second has room for one only
      {3, 8, 10, {3, 7}, {2, 8}, {3, 7}},
      {1, 9, 10, {1, 9}, {1, 9}, {1, 9}},     // the first keeps at least one slot
      {1, 10, 10, {1, 9}, {1, 9}, {1, 9}},    // even when the second has room for its last one
  };
  for (const Case& c : cases) {
    const SplitShares start = StartingSplit(c.FreeFirst, c.Slots);
    EXPECT_EQ(start, c.Start) << c.FreeFirst << "/" << c.FreeSecond;
    EXPECT_EQ(MoveSlotToSecond(start, c.FreeSecond), c.AfterRight) << c.FreeFirst << "/" << c.FreeSecond;
    EXPECT_EQ(MoveSlotToFirst(start, c.FreeFirst), c.AfterLeft) << c.FreeFirst << "/" << c.FreeSecond;
  }
}

// The command console and jump boosters are placed without the location box, and the jump rules
// decide whether jump jets and boosters may be added at all.
TEST(PlacementRules, TheConsoleAndBoostersArePlacedWithoutAskingUnderTheJumpRules) {
  auto s = NewDesign("Jumper", InnerSphereMech, 60, 2, 10);
  Settle(*s);
  const auto placed = [&s](int id) {
    const PlacementWithoutAsking p = PlacedWithoutAsking(Row(id), *s);
    return std::string(p.Applies ? "" : "asks") + std::string(p.Location) + ":" + std::to_string(p.SlotsInFirst);
  };
  EXPECT_EQ(placed(kJumpBoosterClass1), "RL/LL:1");
  EXPECT_EQ(placed(kJumpBoosterClass2), "RL/LL:2");
  EXPECT_EQ(placed(IdOf(*s, "Command Console")), "H/CT:1");
  EXPECT_EQ(placed(IdOf(*s, "Medium Laser")), "asks:0");
  EXPECT_TRUE(MayAddJumpJet(*s));
  Install(*s, "Jump Jet", "RT");
  Install(*s, "Jump Jet", "LT");
  EXPECT_FALSE(MayAddJumpJet(*s));  // two jets on walking MP 2
  EXPECT_EQ(placed(kJumpBoosterClass1), ":0");  // boosters exclude jets
  s->IE.Reset();
  Install(*s, "Jump Boosters Cls. 1", "RL/LL", 1);
  EXPECT_FALSE(MayAddJumpJet(*s));
  EXPECT_FALSE(MayAddJumpBoosters(*s));
  EXPECT_EQ(placed(IdOf(*s, "Command Console")), "H/CT:1");
  Install(*s, "Medium Laser", "H");  // the head is full
  Settle(*s);
  EXPECT_EQ(placed(IdOf(*s, "Command Console")), ":0");
}

}  // namespace
}  // namespace torva::testing
