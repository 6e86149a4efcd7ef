/*
 * Checks how armour points are stored, stepped, limited and weighed. Arms, legs and side torsos
 * are held as one value for both sides, so these count twice in the total. The limits come from a
 * frame of tonnage and design type, which is passed to the operations that need it and not kept in
 * the allocation. Front and rear of a torso share one limit, so raising one face there takes a
 * point from the other, and fitting to a smaller design scales both.
 */
#include <gtest/gtest.h>

#include "model/armor_allocation.h"
#include "model/mech_types.h"

namespace torva {
namespace {

ArmorAllocation WithHead(int points) {
  ArmorAllocation a;
  a.Head = static_cast<std::int16_t>(points);  // head alone counts once, so it holds any total here
  return a;
}

TEST(ArmorAllocation, WeightRoundsUpToTheHalfTonWithinTolerance) {
  struct Case {
    int points;
    int kind;
    bool clan;
    float tons;
  };
  // Weights go up to the next half ton: 17 normal points are 1.06 tons and weigh 1.5. A small
  // excess is forgiven: with the clan's Ferro-Fibrous 192 points fill 10 tons, 193 are 0.05 over
  // and still weigh 10.0, while 194 are 0.10 over and weigh 10.5.
  for (const Case& c : {Case{0, NormalArmor, false, 0.0f}, Case{16, NormalArmor, false, 1.0f},
                        Case{17, NormalArmor, false, 1.5f}, Case{8, NormalArmor, false, 0.5f},
                        Case{9, NormalArmor, false, 1.0f}, Case{179, FerroFibrousArmor, false, 10.0f},
                        Case{161, FerroFibrousArmor, false, 9.0f}, Case{18, FerroFibrousArmor, false, 1.0f},
                        Case{179, BlazerArmor, false, 11.5f}, Case{192, FerroFibrousArmor, true, 10.0f},
                        Case{193, FerroFibrousArmor, true, 10.0f},
                        Case{194, FerroFibrousArmor, true, 10.5f}}) {
    ArmorAllocation a = WithHead(c.points);
    a.SetKind(c.kind);
    EXPECT_FLOAT_EQ(a.ArmorTons(c.clan), c.tons) << c.points << " points, kind " << c.kind;
  }
}

TEST(ArmorAllocation, TotalPointsCountsPairsTwice) {
  ArmorAllocation a;
  a.Head = 9;
  a.CenterTorso = 10;
  a.CenterTorsoRear = 3;
  a.RLTorso = 5;
  a.RLTorsoRear = 2;
  a.RLArm = 4;
  a.RLLeg = 6;
  // Three single parts give 22 and the pairs 2 x 17 = 34, together 56.
  EXPECT_EQ(a.TotalPoints(), 9 + 10 + 3 + 2 * (5 + 2 + 4 + 6));
}

TEST(ArmorAllocation, KindsAndTheirSlots) {
  ArmorAllocation a;
  // A kind beyond 3 is refused and leaves the stored kind as it was, here normal armour.
  EXPECT_FALSE(a.SetKind(4));
  EXPECT_TRUE(a.IsNormal());
  EXPECT_TRUE(a.SetKind(3));
  EXPECT_TRUE(a.IsGlazed());
  // The kind is kept as two bits, low and high, so 3 sets both and there is no room for a fourth.
  EXPECT_EQ(a.KindLow, 1);
  EXPECT_EQ(a.KindHigh, 1);
  struct Case {
    int kind;
    int innerSphereSlots;
    int clanSlots;
  };
  // Only Ferro-Fibrous takes slots on a clan design, and there half as many as on an Inner Sphere
  // one.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 14, 7}, Case{2, 16, 0}, Case{3, 17, 0}}) {
    a.SetKind(c.kind);
    EXPECT_EQ(a.ArmorSlots(false), c.innerSphereSlots) << c.kind;
    EXPECT_EQ(a.ArmorSlots(true), c.clanSlots) << c.kind;
    EXPECT_EQ(ArmorKindName(c.kind).empty(), false);
  }
  EXPECT_EQ(ArmorKindName(1), "Ferro-Fibrous");
  // An unknown kind gives an empty name, not a failure.
  EXPECT_TRUE(ArmorKindName(4).empty());
}

TEST(ArmorAllocation, RaisingATorsoAtItsLimitMovesAPointAcross) {
  const ArmorFrame fifty{50, InnerSphereMech};  // centre torso structure 16: limit 32
  ArmorAllocation a;
  a.CenterTorso = 32;
  // The step succeeds at the limit because the front gives up the point: 32 + 0 becomes 31 + 1 and
  // the total stays at 32.
  EXPECT_TRUE(a.IncCenterTorsoRear(fifty));
  EXPECT_EQ(a.CenterTorso, 31);
  EXPECT_EQ(a.CenterTorsoRear, 1);

  // The same move in the other direction, from a rear that holds the whole limit.
  a.CenterTorso = 0;
  a.CenterTorsoRear = 32;
  EXPECT_TRUE(a.IncCenterTorso(fifty));
  EXPECT_EQ(a.CenterTorso, 1);
  EXPECT_EQ(a.CenterTorsoRear, 31);

  ArmorAllocation side;  // side torso structure 12: limit 24, nothing to take from the rear
  side.RLTorso = 24;
  // With an empty rear there is no point to move, so the step reports false and changes nothing.
  EXPECT_FALSE(side.IncRLTorso(fifty));
  EXPECT_EQ(side.RLTorso, 24);
}

TEST(ArmorAllocation, EveryTorsoFaceTakesFromItsOwnPartnerAtTheLimit) {
  const ArmorFrame fifty{50, InnerSphereMech};  // limits: centre torso 32, side torsos 24
  using Field = std::int16_t ArmorAllocation::*;
  // A row names each face twice, by the enum that Raise takes and by the member that must change,
  // so a step that reaches the wrong field shows up.
  struct Case {
    ArmorPart raised, partner;
    Field raisedValue, partnerValue;
    int limit;
  };
  const Case cases[] = {
      {ArmorPart::CenterTorso, ArmorPart::CenterTorsoRear, &ArmorAllocation::CenterTorso,
       &ArmorAllocation::CenterTorsoRear, 32},
      {ArmorPart::CenterTorsoRear, ArmorPart::CenterTorso, &ArmorAllocation::CenterTorsoRear,
       &ArmorAllocation::CenterTorso, 32},
      {ArmorPart::RLTorso, ArmorPart::RLTorsoRear, &ArmorAllocation::RLTorso, &ArmorAllocation::RLTorsoRear, 24},
      {ArmorPart::RLTorsoRear, ArmorPart::RLTorso, &ArmorAllocation::RLTorsoRear, &ArmorAllocation::RLTorso, 24},
  };
  for (const Case& c : cases) {
    const int part = static_cast<int>(c.raised);
    ArmorAllocation a;
    // For the centre torso this starts at 5 + 26 = 31 of 32. The first step fills the limit with
    // 27 and 5; the second can only move a point, giving 28 and 4.
    a.*c.partnerValue = 5;
    a.*c.raisedValue = static_cast<std::int16_t>(c.limit - 6);
    EXPECT_TRUE(a.Raise(c.raised, fifty)) << part;  // below the limit: a point more
    EXPECT_EQ(a.*c.raisedValue, c.limit - 5) << part;
    EXPECT_EQ(a.*c.partnerValue, 5) << part;
    EXPECT_TRUE(a.Raise(c.raised, fifty)) << part;  // at the limit: the partner gives one
    EXPECT_EQ(a.*c.raisedValue, c.limit - 4) << part;
    EXPECT_EQ(a.*c.partnerValue, 4) << part;

    // The raised face now holds the whole limit alone, so a further step must fail and leave it
    // there.
    a.*c.partnerValue = 0;
    a.*c.raisedValue = static_cast<std::int16_t>(c.limit);
    EXPECT_FALSE(a.Raise(c.raised, fifty)) << part;  // nothing left to take
    EXPECT_EQ(a.*c.raisedValue, c.limit) << part;
    EXPECT_FALSE(a.Lower(c.partner)) << part;  // never below 0
    EXPECT_TRUE(a.Lower(c.raised)) << part;
    EXPECT_EQ(a.*c.raisedValue, c.limit - 1) << part;
  }
}

TEST(ArmorAllocation, StepsStopAtTheirLimits) {
  const ArmorFrame fifty{50, InnerSphereMech};
  ArmorAllocation a;
  EXPECT_FALSE(a.DecHead());
  EXPECT_FALSE(a.DecRLLeg());
  // Twenty steps are more than the head can take. Its limit of 9 does not depend on the design, so
  // no frame is passed.
  for (int i = 0; i < 20; ++i) a.IncHead();
  EXPECT_EQ(a.Head, 9);
  // Forty steps run well past the limits, which are twice the structure at 50 tons: 2 x 8 = 16 for
  // an arm and 2 x 12 = 24 for a leg.
  for (int i = 0; i < 40; ++i) a.IncRLArm(fifty);
  EXPECT_EQ(a.RLArm, 16);
  for (int i = 0; i < 40; ++i) a.IncRLLeg(fifty);
  EXPECT_EQ(a.RLLeg, 24);

  ArmorAllocation legs;  // the front legs of a four-legged design take the leg maximum
  for (int i = 0; i < 40; ++i) legs.Raise(ArmorPart::RLArm, {50, ClanFourLegged});
  EXPECT_EQ(legs.RLArm, 24);
}

TEST(ArmorAllocation, MaximumOfAHundredTonDesign) {
  ArmorAllocation a;
  // The maximum fills each torso to its shared limit and gives the front the larger part: 46 + 16
  // = 62 and 31 + 11 = 42. The total is 9 + 62 + 2 x (42 + 34 + 42) = 307.
  a.SetMaximum({100, InnerSphereMech});
  EXPECT_EQ(a.Head, 9);
  EXPECT_EQ(a.CenterTorso, 46);
  EXPECT_EQ(a.CenterTorsoRear, 16);
  EXPECT_EQ(a.RLTorso, 31);
  EXPECT_EQ(a.RLTorsoRear, 11);
  EXPECT_EQ(a.RLArm, 34);
  EXPECT_EQ(a.RLLeg, 42);
  EXPECT_EQ(a.TotalPoints(), 307);
}

TEST(ArmorAllocation, ClampRescalesTorsosInProportion) {
  ArmorAllocation a;
  a.SetMaximum({100, InnerSphereMech});
  // The front's share is cut to a whole number and the rear takes what is left of the limit, 32 -
  // 23 = 9 and 24 - 17 = 7, so the two faces together fill it exactly.
  a.ClampToMaximum({50, InnerSphereMech});  // CT limit 32, side 24, arm 16, leg 24
  EXPECT_EQ(a.Head, 9);
  EXPECT_EQ(a.CenterTorso, 23);  // 32 x 46/62 = 23.7
  EXPECT_EQ(a.CenterTorsoRear, 9);
  EXPECT_EQ(a.RLTorso, 17);      // 24 x 31/42 = 17.7
  EXPECT_EQ(a.RLTorsoRear, 7);
  EXPECT_EQ(a.RLArm, 16);
  EXPECT_EQ(a.RLLeg, 24);

  ArmorAllocation frontOnly;
  frontOnly.CenterTorso = 40;
  // With no rear armour the front's share is the whole, so it gets the full 32 and the rear stays
  // at 0.
  frontOnly.ClampToMaximum({50, InnerSphereMech});
  EXPECT_EQ(frontOnly.CenterTorso, 32);
  EXPECT_EQ(frontOnly.CenterTorsoRear, 0);

  ArmorAllocation within;
  within.CenterTorso = 20;
  // Scaling applies only above the limit. Without that condition these 20 points would be raised
  // to 32.
  within.ClampToMaximum({50, InnerSphereMech});
  EXPECT_EQ(within.CenterTorso, 20);
}

}  // namespace
}  // namespace torva
