// Records of random bytes, as a damaged or foreign file would hold them, go through everything a
// design read from a file goes through: the damage test, opening, the figures, the ratios and the
// record sheet. None of it may crash or read outside its tables (the sanitizer run checks that),
// and a record the damage test lets through must open into figures that add up.

#include <gtest/gtest.h>

#include <random>

#include "files/design_record.h"
#include "files/record_damage.h"
#include "model/advanced_ratios.h"
#include "model/design_display.h"
#include "model/mech_edit_session.h"
#include "sheets/record_sheet.h"
#include "sheets/text_grid_device.h"

namespace torva {
namespace {

// Random bytes, with the fields the damage test looks at steered into range half of the time so
// that most records get past it and exercise the rest.
RecordBytes3 RandomRecord(std::mt19937& random) {
  RecordBytes3 bytes{};
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  if (random() % 2 == 0) {
    bytes[65] = static_cast<std::uint8_t>(10 + 5 * (random() % 19));         // MechTonnage
    bytes[66] = static_cast<std::uint8_t>(random() % 6);                      // MechType
    bytes[67] = static_cast<std::uint8_t>(1 + random() % (400 / bytes[65]));  // WalkingMP
  }
  if (random() % 2 == 0) {
    // Entries made of real ids at random location values, some of them split.
    for (std::size_t at = 78; at + 4 <= 290; at += 4) {
      const auto id = static_cast<std::uint16_t>(random() % 320);
      bytes[at] = static_cast<std::uint8_t>(id & 0xFF);
      bytes[at + 1] = static_cast<std::uint8_t>(id >> 8);
      bytes[at + 2] = static_cast<std::uint8_t>(random() % 26);
      bytes[at + 3] = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 8 : 0);
    }
  }
  return bytes;
}

TEST(RandomRecords, NeverCrashAndOpenIntoConsistentFigures) {
  std::mt19937 random(20261218);
  int opened = 0;
  for (int i = 0; i < 3000; ++i) {
    const RecordBytes3 bytes = RandomRecord(random);
    const MECH_INFO_STRUCT_3 record = DecodeRecord3(bytes);
    if (FindRecordDamage(record)) continue;
    auto session = CreateSession(1);
    ApplyRecord(*session, record);
    ++opened;
    const DesignTotals& t = session->Totals;
    EXPECT_EQ(t.CritsLeft, t.CritCapacity - t.CritsUsed);
    EXPECT_GE(t.CritsUsed, 0);
    EXPECT_LE(session->NumHeatSinks, 255);
    EXPECT_EQ(DesignDisplayFields(*session).size(), static_cast<std::size_t>(kDisplayFieldCount));
    for (const AdvancedLine& line : AdvancedInformation(*session)) EXPECT_FALSE(line.Text.empty());
    TextGridDevice device;
    DrawRecordSheet(device, kNoWindow, 1.0f, false, *session);
    EXPECT_FALSE(device.Picture().empty());
  }
  EXPECT_GT(opened, 1000);
}

}  // namespace
}  // namespace torva
