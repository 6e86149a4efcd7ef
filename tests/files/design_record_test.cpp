// A design turned into its file record and a record applied to a design: every field and flag in
// its place, the rules level by marker, and the figures recomputed on loading.

#include <gtest/gtest.h>

#include "files/design_record.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

// Checks BuildRecord and ApplyRecord against each other around one sample design, Marigold.
// BuildRecord packs the switches, arm actuators and rules level into MechFlags and the texts into
// fixed-length fields; ApplyRecord unpacks them and works the totals out again. Some tests alter
// the record between the two calls to show how unusual files are read.
constexpr int kMediumLaser = 4;
constexpr int kJumpJet = 55;

std::unique_ptr<MechEditSession> Marigold() {
  auto s = CreateSession(7);
  s->MechName = "Marigold MGD-3R";
  s->MechTonnage = 75;
  ApplyMechType(*s, InnerSphereMech);
  s->WalkingMP = 4;
  s->NumHeatSinks = 12;  // all inside the 300 engine, so the design keeps the slot rule
  s->DoubleHeatSinks = true;
  s->EndoSteel = true;
  s->TSM = true;
  s->RulesLevel = 2;
  s->Armor.SetKind(FerroFibrousArmor);
  s->Armor.Head = 9;
  s->Armor.RLTorso = 20;
  s->Armor.RLLeg = 22;
  s->Armor.RLArm = 18;
  s->Armor.RLTorsoRear = 6;
  s->Armor.CenterTorso = 30;
  s->Armor.CenterTorsoRear = 10;
  s->Actuators.LeftHand = false;
  // The order matters: later checks expect the laser as entry 0 and the jump jets as entries 1 and
  // 2.
  s->IE.Insert(kMediumLaser, "RA");
  s->IE.Insert(kJumpJet, "RT");
  s->IE.Insert(kJumpJet, "LT");
  // Fills in Totals, which the check below and the comparison after loading both read.
  Evaluate(*s);
  EXPECT_GE(s->Totals.CritsLeft, 0);
  return s;
}

TEST(DesignRecord, BuildPutsEveryFieldAndFlagInPlace) {
  const auto s = Marigold();
  const MECH_INFO_STRUCT_3 r = BuildRecord(*s);
  EXPECT_EQ(r.Marker, 4);
  EXPECT_EQ(r.MechName.view(), "Marigold MGD-3R");
  EXPECT_EQ(r.MechTonnage, 75);
  EXPECT_EQ(r.MechType, 0);
  EXPECT_EQ(r.WalkingMP, 4);
  EXPECT_EQ(r.NumHeatSinks, 12);
  // Double heat sinks, left upper and lower arm, Endo Steel, Ferro-Fibrous, TSM, the three right
  // arm actuators, rules level 2.
  EXPECT_EQ(r.MechFlags, 0x4FAD);
  EXPECT_EQ(r.Armor.Head, 9);
  EXPECT_EQ(r.Armor.RLTorso, 20);
  EXPECT_EQ(r.Armor.RLLeg, 22);
  EXPECT_EQ(r.Armor.RLArm, 18);
  EXPECT_EQ(r.Armor.RLTorsoRear, 6);
  EXPECT_EQ(r.Armor.CenterTorso, 30);
  EXPECT_EQ(r.Armor.CenterTorsoRear, 10);
  EXPECT_EQ(r.IE.GetETI(0), kMediumLaser);
  // The record holds a location as a number; "RA" becomes 1.
  EXPECT_EQ(r.IE.EIL[0].Location, 1);
  EXPECT_EQ(r.IE.GetETI(2), kJumpJet);
  EXPECT_TRUE(r.IE.IsNull(3));
  EXPECT_EQ(r.MASCLocation.view(), "");
}

TEST(DesignRecord, MascLocationIsStoredOnlyWithMasc) {
  auto s = Marigold();
  s->TSM = false;
  s->MASCLocation = MakeLocationCode("LT");
  // The design does have a location here, "LT", but without MASC the record's field stays empty.
  EXPECT_EQ(BuildRecord(*s).MASCLocation.view(), "");
  s->MASC = true;
  const MECH_INFO_STRUCT_3 r = BuildRecord(*s);
  EXPECT_EQ(r.MechFlags & MF_MASC, MF_MASC);
  EXPECT_EQ(r.MASCLocation.view(), "LT");
}

TEST(DesignRecord, ApplyGivesBackTheDesignAndRecomputesItsFigures) {
  const auto original = Marigold();
  MECH_INFO_STRUCT_3 r = BuildRecord(*original);
  auto loaded = CreateSession(9);
  // Set beforehand so that the false expected below proves that ApplyRecord clears it.
  loaded->Changed = true;
  EXPECT_TRUE(ApplyRecord(*loaded, r));
  EXPECT_EQ(loaded->MechName, "Marigold MGD-3R");
  EXPECT_EQ(loaded->MechTonnage, 75);
  EXPECT_EQ(loaded->MechType, InnerSphereMech);
  EXPECT_EQ(loaded->WalkingMP, 4);
  EXPECT_EQ(loaded->NumHeatSinks, 12);
  EXPECT_EQ(loaded->RulesLevel, 2);
  EXPECT_TRUE(loaded->DoubleHeatSinks);
  EXPECT_TRUE(loaded->EndoSteel);
  EXPECT_TRUE(loaded->TSM);
  EXPECT_FALSE(loaded->XLEngine);
  EXPECT_FALSE(loaded->MASC);
  EXPECT_EQ(loaded->Actuators, original->Actuators);
  EXPECT_EQ(loaded->Armor, original->Armor);
  EXPECT_EQ(loaded->IE.EIL, original->IE.EIL);
  EXPECT_FALSE(loaded->Changed);
  // Jumping MP is never stored: the two jump jets give it.
  EXPECT_EQ(loaded->Totals.JumpingMP, 2);
  // Both totals come from the same calculation on equal fields, so a field lost on the way through
  // the record would tend to show up here too.
  EXPECT_FLOAT_EQ(loaded->Totals.TotalTons, original->Totals.TotalTons);
}

TEST(DesignRecord, RulesLevelFollowsTheMarker) {
  MECH_INFO_STRUCT_3 r = BuildRecord(*Marigold());
  // Markers 0 and 3 give level 3 whatever the bits say, as {3, 1, 3} shows. Markers 4 and 9 take
  // the level from the bits; 4 is the marker BuildRecord writes.
  const struct {
    std::uint8_t marker;
    int bits;
    int level;
  } cases[] = {{3, 0, 3}, {3, 1, 3}, {0, 2, 3}, {4, 2, 2}, {4, 1, 1}, {9, 3, 3}};
  for (const auto& c : cases) {
    r.Marker = c.marker;
    // The level sits at bit 13, so level 2 is 0x4000. The old level must be cleared first:
    // Marigold's 2 combined with a 1 would read as 3.
    r.MechFlags = static_cast<std::uint16_t>((r.MechFlags & ~MF_RULES_LEVEL) | (c.bits << 13));
    auto s = CreateSession(0);
    ApplyRecord(*s, r);
    EXPECT_EQ(s->RulesLevel, c.level) << int{c.marker} << " " << c.bits;
  }
}

TEST(DesignRecord, MascLocationIsReadOnlyWithTheMascBit) {
  auto design = Marigold();
  design->TSM = false;
  MECH_INFO_STRUCT_3 r = BuildRecord(*design);
  // Written straight into the record, since BuildRecord leaves the field empty without MASC. With
  // the bit clear, the text must be ignored whatever it says.
  r.MASCLocation = "ZZ";
  auto s = CreateSession(0);
  ApplyRecord(*s, r);
  EXPECT_FALSE(s->MASC);
  EXPECT_EQ(s->MASCLocation.view(), "");
}

TEST(DesignRecord, LongAndUnterminatedNamesAreCutToSixtyThree) {
  auto s = Marigold();
  s->MechName = std::string(80, 'L');
  const MECH_INFO_STRUCT_3 built = BuildRecord(*s);
  EXPECT_EQ(built.MechName.view(), std::string(63, 'L'));
  MECH_INFO_STRUCT_3 r = built;
  // Overwrites the closing zero as well, so reading has to stop at 63 characters by itself.
  for (char& c : r.MechName.Chars) c = 'N';
  auto loaded = CreateSession(0);
  ApplyRecord(*loaded, r);
  EXPECT_EQ(loaded->MechName, std::string(63, 'N'));
}

TEST(DesignRecord, NamesAreUtf8InMemoryAndTheCodePageInTheFile) {
  auto s = Marigold();
  s->MechName = "K\xC3\xB6nig \xE2\x82\xAC \xE4\xB8\xAD";  // o-umlaut, euro sign, a character 1252 lacks
  const MECH_INFO_STRUCT_3 built = BuildRecord(*s);
  // The euro sign has a place in the code page, 0x80; the last character has none and becomes "?".
  // That loss is final, as the loaded name shows.
  EXPECT_EQ(built.MechName.view(), "K\xF6nig \x80 ?");
  auto loaded = CreateSession(0);
  ApplyRecord(*loaded, built);
  EXPECT_EQ(loaded->MechName, "K\xC3\xB6nig \xE2\x82\xAC ?");

  // 63 accented characters are 126 bytes in memory and still fit the record whole.
  std::string accented;
  for (int i = 0; i < 63; ++i) accented += "\xC3\xA9";
  s->MechName = accented;
  // The cut has to come after the conversion: 63 bytes of the UTF-8 text would hold only 31 whole
  // characters and half of another.
  EXPECT_EQ(BuildRecord(*s).MechName.view(), std::string(63, '\xE9'));
}

}  // namespace
}  // namespace torva
