// Both record layouts byte by byte: every field at its offset, little-endian on any host, and
// decoding giving back exactly what was encoded.

#include <gtest/gtest.h>

#include <cstring>

#include "files/mech_record.h"
#include "files/mech_record_v1.h"
#include "files/name_key.h"
#include "files/record_damage.h"

namespace torva {
namespace {

// The values make mistakes in the layout visible: the two bytes of 0x4E1D, 0x1234 and 0x0211
// differ, so a wrong byte order shows, and the negative entry tests the sign. Entries from index 3
// on keep their defaults.
MECH_INFO_STRUCT_3 SampleRecord() {
  MECH_INFO_STRUCT_3 r;
  r.Marker = 4;
  r.MechName = "Wardrobes WDR-6R";
  r.MechTonnage = 70;
  r.MechType = 0;
  r.WalkingMP = 4;
  r.NumHeatSinks = 18;
  r.MechFlags = 0x4E1D;
  r.Armor = {9, 24, 24, 20, 8, 30, 10};
  r.IE.EIL[0] = {3, 1};
  r.IE.EIL[1] = {-2, -1};
  r.IE.EIL[2] = {0x1234, 0x0211};
  r.MASCLocation = "CT";
  return r;
}

TEST(MechRecordCodec, CurrentLayoutFieldOffsets) {
  const RecordBytes3 b = EncodeRecord(SampleRecord());
  EXPECT_EQ(b[0], 4);
  // 17 bytes are compared, the 16 characters of the name and its NUL.
  EXPECT_EQ(std::memcmp(&b[1], "Wardrobes WDR-6R\0", 17), 0);
  EXPECT_EQ(b[65], 70);
  EXPECT_EQ(b[66], 0);
  EXPECT_EQ(b[67], 4);
  EXPECT_EQ(b[68], 18);
  EXPECT_EQ(b[69], 0x1D);  // flags, low byte first
  EXPECT_EQ(b[70], 0x4E);
  const std::uint8_t armor[] = {9, 24, 24, 20, 8, 30, 10};
  EXPECT_EQ(std::memcmp(&b[71], armor, 7), 0);
  // Three entries of four bytes, index before location, then the index of the fourth. That one was
  // never set and holds -1, stored as FF FF; -2 becomes FE FF.
  const std::uint8_t entries[] = {3, 0, 1, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x11, 0x02, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(&b[78], entries, sizeof entries), 0);
  // Entry 52 is the last four bytes before the MASC location.
  EXPECT_EQ(b[78 + 52 * 4], 0xFF);
  EXPECT_EQ(b[79 + 52 * 4], 0xFF);
  // The list takes 53 entries of four bytes from 78 on, so the location text starts at 78 + 212 =
  // 290 and its three bytes end the record at 293.
  EXPECT_EQ(std::memcmp(&b[290], "CT\0", 3), 0);
}

TEST(MechRecordCodec, CurrentLayoutRoundTripsEveryByte) {
  RecordBytes3 bytes;
  // As 31 is odd, the pattern repeats only after 256 bytes, so bytes swapped between nearby fields
  // do not go unnoticed. It also gives values no sound design has: byte 65, the tonnage, becomes
  // 2022 modulo 256 = 230. Decoding must carry these through without correcting them.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  EXPECT_EQ(EncodeRecord(DecodeRecord3(bytes)), bytes);
  const MECH_INFO_STRUCT_3 decoded = DecodeRecord3(EncodeRecord(SampleRecord()));
  EXPECT_EQ(decoded.MechName.view(), "Wardrobes WDR-6R");
  EXPECT_EQ(decoded.IE.EIL[2].EquipmentTableIndex, 0x1234);
  EXPECT_EQ(decoded.IE.EIL[2].Location, 0x0211);
  EXPECT_EQ(decoded.IE.EIL[1].Location, -1);
  EXPECT_EQ(decoded.MASCLocation.view(), "CT");
}

TEST(MechRecordCodec, ACopiedRecordKeepsTheEntriesBehindTheEndOfItsList) {
  MECH_INFO_STRUCT_3 r = SampleRecord();
  // An index of -1 ends the list here, so the location beside it and the entries at 2 and 7 lie
  // behind the end. A copy that stopped at the end would lose them and change the bytes of a
  // record that was merely passed along.
  r.IE.EIL[1] = EquipmentInLocation3{-1, 0x0205};  // emptied, its location left behind
  r.IE.EIL[7] = EquipmentInLocation3{300, 3};
  const MECH_INFO_STRUCT_3 copy(r);
  MECH_INFO_STRUCT_3 assigned;
  // Construction and assignment are separate functions, and each has to copy the whole array.
  assigned = r;
  EXPECT_EQ(EncodeRecord(copy), EncodeRecord(r));
  EXPECT_EQ(EncodeRecord(assigned), EncodeRecord(r));
}

TEST(MechRecordCodec, RulesLevelAndArmourTypeFromTheFlagWord) {
  MECH_INFO_STRUCT_3 r;
  r.Marker = 3;
  r.MechFlags = 0;
  EXPECT_EQ(r.RulesLevel(), 3);
  // The level is held from bit 13 of the flag word up. With Marker 3 it is ignored and the answer
  // stays 3; with Marker 4 the same word gives 2.
  r.MechFlags = 2 << 13;
  EXPECT_EQ(r.RulesLevel(), 3);  // a converted record carries no rules level
  r.Marker = 4;
  EXPECT_EQ(r.RulesLevel(), 2);
  r.Marker = 200;
  r.MechFlags = 1 << 13;
  EXPECT_EQ(r.RulesLevel(), 1);
  // The flags still say level 1 from the step before, so the 3 expected next is due to the Marker
  // alone.
  r.Marker = 0;
  EXPECT_EQ(r.RulesLevel(), 3);
  r.MechFlags = MF_ARMOR_TYPE_LOW;
  EXPECT_EQ(r.ArmorType(), 1);
  r.MechFlags = MF_ARMOR_TYPE_HIGH;
  EXPECT_EQ(r.ArmorType(), 2);
  // The two flags form a two-bit number: low counts 1, high counts 2, both together 3.
  r.MechFlags = MF_ARMOR_TYPE_HIGH | MF_ARMOR_TYPE_LOW;
  EXPECT_EQ(r.ArmorType(), 3);
}

// This layout has no Marker, so the name starts at byte 0 and the fields up to the armour sit one
// byte lower than in the current one. Locations are text instead of numbers.
TEST(MechRecordCodec, OldLayoutFieldOffsetsAndRoundTrip) {
  MECH_INFO_STRUCT_1 r;
  r.MechName = "Locket";
  r.MechTonnage = 20;
  r.MechType = 1;
  r.WalkingMP = 8;
  r.NumHeatSinks = 10;
  r.MechFlags = 0x001C;
  r.Armor = {8, 10, 8, 4, 2, 10, 2};
  r.IE.EIL[0] = {17, "RT(R)"};
  r.IE.EIL[1] = {5, "LL/LT"};
  r.MASCLocation = "RL";
  const RecordBytes1 b = EncodeRecord(r);
  EXPECT_EQ(std::memcmp(&b[0], "Locket\0", 7), 0);
  EXPECT_EQ(b[64], 20);
  EXPECT_EQ(b[65], 1);
  EXPECT_EQ(b[66], 8);
  EXPECT_EQ(b[67], 10);
  EXPECT_EQ(b[68], 0x1C);
  EXPECT_EQ(b[69], 0x00);
  EXPECT_EQ(b[70], 8);
  EXPECT_EQ(b[76], 2);
  // An entry is eight bytes: the index 17 as 11 00, then six bytes of text with its NUL. The next
  // ones therefore start at 85 and 93, the latter unset with index -1.
  EXPECT_EQ(std::memcmp(&b[77], "\x11\x00RT(R)\0", 8), 0);
  EXPECT_EQ(std::memcmp(&b[85], "\x05\x00LL/LT\0", 8), 0);
  EXPECT_EQ(b[93], 0xFF);
  EXPECT_EQ(b[94], 0xFF);
  EXPECT_EQ(b[501], 1);
  EXPECT_EQ(std::memcmp(&b[502], "RL\0", 3), 0);

  RecordBytes1 any;
  // The pattern also fills the text fields with bytes that need not end in a NUL. They must come
  // back as they were, including those behind a NUL.
  for (std::size_t i = 0; i < any.size(); ++i) any[i] = static_cast<std::uint8_t>(i * 13 + 1);
  EXPECT_EQ(EncodeRecord(DecodeRecord1(any)), any);
}

TEST(MechRecordCodec, NameFillingTheWholeFieldIsReadWithinIt) {
  RecordBytes3 bytes{};
  // No NUL is left in the field, so reading the name as a plain C string would run on into the
  // tonnage.
  std::memset(&bytes[1], 'N', 64);
  bytes[65] = 'Z';  // the tonnage byte right behind the name is not part of it
  const MECH_INFO_STRUCT_3 r = DecodeRecord3(bytes);
  EXPECT_EQ(r.MechName.view(), std::string(64, 'N'));
  EXPECT_EQ(NameKey::Of(r.MechName.view()).view(), std::string(21, 'N'));
}

TEST(NameKeyTest, PaddedOrCutToTwentyOneCharacters) {
  EXPECT_EQ(NameKey::Of("Atoll").view(), "Atoll                ");
  EXPECT_EQ(NameKey::Of("").view(), std::string(21, ' '));
  EXPECT_EQ(NameKey::Of("A name of thirty characters!!").view(), "A name of thirty char");
  EXPECT_EQ(NameKey::Of("A name of thirty characters!!"), NameKey::Of("A name of thirty charXYZ"));
  // Padding makes a trailing blank vanish: both names become "Atoll" and 16 blanks. SameSaveName
  // below tells the same two apart.
  EXPECT_EQ(NameKey::Of("Atoll"), NameKey::Of("Atoll "));
  EXPECT_FALSE(NameKey::Of("Atoll") == NameKey::Of("atoll"));
}

TEST(NameKeyTest, SaveComparesRawNamesUpToTwentyOneCharacters) {
  EXPECT_TRUE(SameSaveName("Atoll", "Atoll"));
  EXPECT_FALSE(SameSaveName("Atoll", "Atoll "));
  EXPECT_FALSE(SameSaveName("Atoll", "Atl"));
  EXPECT_FALSE(SameSaveName("Atoll", "atoll"));
  // The first 21 characters agree, and the first difference comes at the 23rd.
  EXPECT_TRUE(SameSaveName("Twenty-one characters and more", "Twenty-one characters differ"));
}

struct DamageCase {
  int tonnage, type, walk;
  const char* message;  // nullptr: sound
};

TEST(RecordDamageTest, FieldsOutsideTheTablesAreDamaged) {
  // Each damaged row breaks one rule, so its message does not depend on the order of the checks.
  // The engine rating is tonnage times walking speed: 80 * 5 = 400 is still sound, 90 * 5 = 450 is
  // not.
  const DamageCase cases[] = {
      {10, 0, 1, nullptr},
      {100, 5, 4, nullptr},
      {80, 1, 5, nullptr},  // rating exactly 400
      {7, 0, 1, "damaged design: MechTonnage 7"},
      {0, 0, 1, "damaged design: MechTonnage 0"},
      {105, 0, 1, "damaged design: MechTonnage 105"},
      {255, 0, 1, "damaged design: MechTonnage 255"},
      {50, 6, 4, "damaged design: MechType 6"},
      {50, 255, 4, "damaged design: MechType 255"},
      {50, 0, 0, "damaged design: WalkingMP 0"},
      {90, 0, 5, "damaged design: engine rating 450"},
  };
  for (const auto& c : cases) {
    RecordDesignFields r;
    r.MechTonnage = static_cast<std::uint8_t>(c.tonnage);
    r.MechType = static_cast<std::uint8_t>(c.type);
    r.WalkingMP = static_cast<std::uint8_t>(c.walk);
    const auto damage = FindRecordDamage(r);
    if (c.message == nullptr) {
      EXPECT_FALSE(damage.has_value()) << c.tonnage << " " << c.type << " " << c.walk;
    } else {
      // ASSERT rather than EXPECT, because the next line reads through the optional, which must
      // not happen when it is empty.
      ASSERT_TRUE(damage.has_value()) << c.message;
      EXPECT_EQ(damage->Message(), c.message);
    }
  }
}

}  // namespace
}  // namespace torva
