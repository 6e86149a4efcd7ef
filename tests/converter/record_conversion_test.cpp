// One old record turned into the current layout: fields, the actuator bits, and the equipment list
// re-read through the converter's 19 location names.

#include <gtest/gtest.h>

#include "converter/record_conversion.h"

namespace torva {
namespace {

// Passes in-memory old records to ConvertRecord and inspects the current record it returns, with
// no file or console involved. OldRecord gives a valid starting point with an empty equipment
// list, and the later tests overwrite just the part they examine.
MECH_INFO_STRUCT_1 OldRecord() {
  MECH_INFO_STRUCT_1 r;
  r.MechName = "Glasswing GW-7";
  r.MechName.Chars[20] = 'x';  // bytes behind the NUL are not carried over
  r.MechTonnage = 55;
  r.MechType = 0;
  r.WalkingMP = 5;
  r.NumHeatSinks = 12;
  r.MechFlags = 0x001C;
  r.Armor = {9, 20, 22, 16, 6, 25, 8};
  r.MASCLocation = "LT";
  return r;
}

TEST(RecordConversion, FieldsAreCopiedAndTheMarkerIsThree) {
  const MECH_INFO_STRUCT_3 r = ConvertRecord(OldRecord());
  EXPECT_EQ(r.Marker, 3);
  EXPECT_EQ(r.MechName.view(), "Glasswing GW-7");
  // The name ends at index 14, so the 'x' planted at index 20 would show up here if the whole
  // array were copied.
  EXPECT_EQ(r.MechName.Chars[20], '\0');
  EXPECT_EQ(r.MechTonnage, 55);
  EXPECT_EQ(r.WalkingMP, 5);
  EXPECT_EQ(r.NumHeatSinks, 12);
  EXPECT_EQ(r.Armor.Head, 9);
  EXPECT_EQ(r.Armor.CenterTorsoRear, 8);
  EXPECT_EQ(r.MASCLocation.view(), "LT");
  // The old flags 0x001C have both 0x6000 bits clear, and the converted record reads as level 3.
  EXPECT_EQ(r.RulesLevel(), 3);
  EXPECT_TRUE(r.IE.IsNull(0));
}

TEST(RecordConversion, LeftArmActuatorBitsAreRepeatedForTheRightArm) {
  // Bits 2 to 4 are copied to bits 9 to 11: 0x0018 << 7 is 0x0C00, giving 0x0C18. The last pair
  // shows that the copy is added to the higher bits and does not clear them.
  const std::pair<std::uint16_t, std::uint16_t> cases[] = {
      {0x001C, 0x0E1C}, {0x0004, 0x0204}, {0x0001, 0x0001}, {0x0018, 0x0C18},
      {0x6000, 0x6000},  // rules-level bits stay as they were
      {0x0E00, 0x0E00}};
  for (const auto& [old, expected] : cases) {
    MECH_INFO_STRUCT_1 r = OldRecord();
    r.MechFlags = old;
    EXPECT_EQ(ConvertRecord(r).MechFlags, expected) << std::hex << old;
  }
}

TEST(RecordConversion, LocationsFromTheNineteenNames) {
  MECH_INFO_STRUCT_1 r = OldRecord();
  r.IE.EIL[0] = {100, "RT(R)"};
  r.IE.EIL[1] = {101, "LL/LT"};
  r.IE.EIL[2] = {102, "H"};
  r.IE.EIL[3] = {103, "RL(R)"};  // a name of the editor's longer table only
  r.IE.EIL[4] = {104, "rt"};
  r.IE.EIL[5] = {105, "H/CT"};
  const MECH_INFO_STRUCT_3 c = ConvertRecord(r);
  // Each pair is table index and location. An unknown name keeps its item and gets location -1;
  // "rt" fails because matching respects case.
  const std::int16_t expected[][2] = {{100, 8}, {101, 18}, {102, 0}, {103, -1}, {104, -1}, {105, -1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(c.IE.EIL[static_cast<std::size_t>(i)].EquipmentTableIndex, expected[i][0]);
    EXPECT_EQ(c.IE.EIL[static_cast<std::size_t>(i)].Location, expected[i][1]) << i;
  }
  EXPECT_TRUE(c.IE.IsNull(6));
}

TEST(RecordConversion, ListEndsAtTheFirstEmptyOldEntry) {
  MECH_INFO_STRUCT_1 r = OldRecord();
  r.IE.EIL[0] = {1, "RA"};
  r.IE.EIL[1] = {2, "LA"};
  r.IE.EIL[2] = {3, "CT"};
  // This item is lost, not moved up into the gap: conversion stops at entry 3.
  r.IE.EIL[4] = {5, "LT"};  // behind the empty entry 3
  const MECH_INFO_STRUCT_3 c = ConvertRecord(r);
  EXPECT_EQ(c.IE.GetETI(2), 3);
  EXPECT_TRUE(c.IE.IsNull(3));
  EXPECT_TRUE(c.IE.IsNull(4));
}

TEST(RecordConversion, FullOldListAndUnterminatedTextsStayInBounds) {
  MECH_INFO_STRUCT_1 r = OldRecord();
  for (auto& e : r.IE.EIL) {
    e.EquipmentTableIndex = 7;
    // Six letters without an end match no location name, so the item survives with location -1.
    for (char& ch : e.Location.Chars) ch = 'R';  // six bytes, no NUL
  }
  for (char& ch : r.MechName.Chars) ch = 'M';
  for (char& ch : r.MASCLocation.Chars) ch = 'C';
  const MECH_INFO_STRUCT_3 c = ConvertRecord(r);
  EXPECT_EQ(c.IE.GetETI(52), 7);
  EXPECT_EQ(c.IE.EIL[52].Location, -1);
  // With no NUL to stop at, the text must end at the field's own limit, here 64 characters.
  EXPECT_EQ(c.MechName.view(), std::string(64, 'M'));
  EXPECT_EQ(c.MASCLocation.view(), "CCC");
}

}  // namespace
}  // namespace torva
