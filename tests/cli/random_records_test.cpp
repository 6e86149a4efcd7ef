// Records of random bytes, as a damaged or foreign file would hold them, go through everything a
// design read from a file goes through: the damage test, opening, the figures, the ratios and the
// record sheet. None of it may crash or read outside its tables (the sanitizer run checks that),
// and a record the damage test lets through must open into figures that add up.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "catalog/catalog.h"
#include "catalog/catalog_rows.h"
#include "catalog/construction_tables.h"
#include "catalog/number_rules.h"
#include "files/design_record.h"
#include "files/record_damage.h"
#include "model/advanced_ratios.h"
#include "model/design_figures.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"
#include "sheets/record_sheet.h"
#include "platform/text_grid_device.h"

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

// What the installed entries add, counted again from the catalogue's own texts through the
// number rules and the location names: the slots per location row, and the tons.
struct InstalledShare {
  std::array<int, kCritRows> Slots{};
  float Tons = 0.0f;
};

int RowOfName(std::string_view name) { return name.empty() ? -1 : FreeCritTable::RowOf(name); }

void AddSlots(InstalledShare& share, int row, int slots) {
  if (row >= 0) share.Slots[static_cast<std::size_t>(row)] += slots;
}

InstalledShare CountInstalled(const MechEditSession& session) {
  InstalledShare share;
  for (const EquipmentInLocation3& entry : session.IE.EIL) {
    if (entry.EquipmentTableIndex == kEmptyEntry) break;
    const std::string_view name = LocLookup.NameFromIndex(entry.Location & 0xFF);
    if (const int ammo = FindAmmo(entry.EquipmentTableIndex); ammo >= 0) {
      const AmmoTableEntry& lot = AmmoTable[static_cast<std::size_t>(ammo)];
      share.Tons += TonsValue(lot.Tons.view());
      AddSlots(share, RowOfName(SlotCode(name)), LeadingNumber(lot.Crits.view()));
      continue;
    }
    const int item = FindEquipment(entry.EquipmentTableIndex);
    if (item < 0) continue;  // a foreign id adds nothing
    const ResolvedValues values = ResolveForSession(EquipmentTable[static_cast<std::size_t>(item)], session);
    share.Tons += TonsValue(values.Tons.view());
    const int slots = LeadingNumber(values.Crits.view());
    if (!LocLookup.SplitLocation(entry.Location & 0xFF)) {
      AddSlots(share, RowOfName(SlotCode(name)), slots);
      continue;
    }
    const int first = std::clamp(Locations::CritsFirstLocation(entry.Location), 0, std::max(slots, 0));
    AddSlots(share, RowOfName(SplitFirstName(name)), first);
    AddSlots(share, RowOfName(SplitSecondName(name)), slots - first);
  }
  return share;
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
    const InstalledShare installed = CountInstalled(*session);

    // Each location row holds the engine's, the MASC's and the actuators' slots and those of the
    // items installed there, nothing more or less.
    for (int row = 0; row < kCritRows; ++row) {
      const std::string_view code = FreeCritTable::CodeOf(row);
      int expected = installed.Slots[static_cast<std::size_t>(row)];
      if (session->XLEngine && (row == RowRT || row == RowLT)) expected += XLEngineSlotsPerSideTorso(IsInnerSphere(*session));
      if (session->MASC && code == session->MASCLocation.view()) expected += t.MASCTons;
      if (row == RowRA) expected += session->Actuators.RightCount();
      if (row == RowLA) expected += session->Actuators.LeftCount();
      EXPECT_EQ(session->FreeCrits.Row(row).Used, expected) << "record " << i << ", row " << code;
    }
    // The weight is the sum of its parts.
    float parts = t.StructureWeight + t.EngineWeight + static_cast<float>(t.GyroAndCockpit) +
                  static_cast<float>(t.HeatSinkTons) + t.ArmorTons + static_cast<float>(t.MASCTons) + installed.Tons;
    if (IsLAM(*session)) parts += LamConversionTons(session->MechTonnage);
    EXPECT_FLOAT_EQ(t.TotalTons, parts) << "record " << i;
    EXPECT_FALSE(DesignFiguresOf(*session).TonnageLeft.empty());
    EXPECT_FALSE(AdvancedFiguresOf(*session).MechRating.empty());
    TextGridDevice device;
    DrawRecordSheet(device, kNoWindow, 1.0f, false, *session);
    // The design's name stands on its sheet.
    EXPECT_NE(device.Picture().find(std::string(record.MechName.view().substr(0, 20))), std::string::npos)
        << "record " << i;
  }
  EXPECT_GT(opened, 1000);
}

}  // namespace
}  // namespace torva
