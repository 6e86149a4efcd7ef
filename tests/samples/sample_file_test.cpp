// The sample mech file shipped for a first start: it is what the generator makes, every design in
// it keeps the construction rules and prints, and together they show every kind of design and
// every option the editor offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "rules/record_check.h"
#include "files/design_record.h"
#include "files/mech_record.h"
#include "files/name_key.h"
#include "files/record_damage.h"
#include "model/locations.h"
#include "open_design.h"
#include "platform/script/script_desktop.h"
#include "sample_designs.h"
#include "sheets/record_sheet.h"
#include "platform/text_grid_device.h"

namespace torva {
namespace {

// Reads the shipped file and checks it in four ways: byte for byte against freshly encoded
// generator records, against the construction rules, by drawing each sheet, and by collecting what
// the designs contain. SampleFileRecords cuts the bytes into fixed-size records, and the last
// three tests open each one as an editing session through cli::OpenRecord. The tests share no
// state; each reads the file again.
std::vector<std::uint8_t> SampleFileBytes() {
  std::ifstream in(std::filesystem::path(TORVA_SAMPLES_DIR) / "TORVA.MEC", std::ios::binary);
  // A file that cannot be opened gives an empty vector and no error, which the first test reports
  // as a missing file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<MECH_INFO_STRUCT_3> SampleFileRecords() {
  const std::vector<std::uint8_t> bytes = SampleFileBytes();
  std::vector<MECH_INFO_STRUCT_3> records;
  // Decodes whole records only: with two and a half records in the file, the third step would pass
  // the end, so two are returned. Adding on the left also avoids an unsigned subtraction that
  // would wrap for a file shorter than one record.
  for (std::size_t at = 0; at + kRecordSize3 <= bytes.size(); at += kRecordSize3)
    records.push_back(DecodeRecord3(std::span<const std::uint8_t, kRecordSize3>(bytes.data() + at, kRecordSize3)));
  return records;
}

TEST(SampleFile, IsWhatTheGeneratorMakes) {
  std::vector<std::uint8_t> made;
  for (const auto& record : samples::SampleRecords()) {
    const auto bytes = EncodeRecord(record);
    // Records are joined without separators in the generator's order, so a changed order fails the
    // comparison just as changed contents do.
    made.insert(made.end(), bytes.begin(), bytes.end());
  }
  const std::vector<std::uint8_t> shipped = SampleFileBytes();
  ASSERT_FALSE(shipped.empty()) << "samples/TORVA.MEC is missing";
  // Compared inside EXPECT_TRUE, so a mismatch prints the command to run and not two lists of
  // bytes.
  EXPECT_TRUE(shipped == made) << "samples/TORVA.MEC is out of date: run make_samples samples/TORVA.MEC";
}

TEST(SampleFile, EveryDesignKeepsTheConstructionRules) {
  const auto records = SampleFileRecords();
  // Without a minimum, an empty file would pass, since the loop below would have nothing to check.
  ASSERT_GE(records.size(), 12u);
  std::set<std::string> names;
  RecordChecker checker;
  RecordVerdict verdict;
  for (const MECH_INFO_STRUCT_3& record : records) {
    const std::string name(record.MechName.view());
    SCOPED_TRACE(name);
    // insert gives false in second when the key is already there. Keys are compared, not
    // spellings, so two different names that reduce to one key also fail.
    EXPECT_TRUE(names.insert(std::string(NameKey::Of(name).view())).second) << "two designs share a name key";
    // Comes before the record is opened, and as an ASSERT it ends the test at the first damaged
    // record.
    ASSERT_FALSE(FindRecordDamage(record));
    auto session = cli::OpenRecord(record, "TORVA.MEC");
    ASSERT_TRUE(session);
    // Loading changed nothing: what is stored is what the editor shows.
    EXPECT_EQ(EncodeRecord(BuildRecord(*session)), EncodeRecord(record));
    EXPECT_LE(session->Totals.TotalTons, static_cast<float>(session->MechTonnage));
    // 0 passes: a design may use up every slot.
    EXPECT_GE(session->Totals.CritsLeft, 0);
    EXPECT_FALSE(session->FreeCrits.AnyOverfull());
    checker.Check(record, verdict);
    for (const auto& problem : verdict.Problems) ADD_FAILURE() << problem.Message;
    // Notes fail the test as well as problems, so a sample has to pass the checker without any
    // remark.
    for (const auto& note : verdict.Notes) ADD_FAILURE() << note.Message;
  }
}

TEST(SampleFile, EveryDesignPrintsItsRecordSheet) {
  for (const MECH_INFO_STRUCT_3& record : SampleFileRecords()) {
    SCOPED_TRACE(std::string(record.MechName.view()));
    auto session = cli::OpenRecord(record, "TORVA.MEC");
    // Interactive, so that a refusal would show its message box, which the script does not expect.
    ScriptDesktop desktop;
    TextGridDevice device;
    EXPECT_TRUE(TonnageAllowsPrinting(*session));
    EXPECT_TRUE(DrawRecordSheet(device, kNoWindow, 1.0f, true, *session, {&desktop}));
    desktop.Finish();
    EXPECT_NE(device.RowText(3).find(record.MechName.view()), std::string_view::npos);
    // Every installed item is written into the critical tables or listed below them.
    for (int pos = 0; pos < session->IE.UsedCount(); ++pos) {
      const int id = session->IE.GetETI(pos);
      // A negative row means the id is not in the equipment table, and the name is then taken from
      // the ammunition table.
      const int row = FindEquipment(id);
      const std::string_view item =
          row >= 0 ? EquipmentTable[static_cast<std::size_t>(row)].Name.trimmed()
                   : AmmoTable[static_cast<std::size_t>(FindAmmo(id))].Name.trimmed();
      EXPECT_NE(device.Picture().find(item), std::string::npos) << item;
    }
  }
}

// What the samples are for: a newcomer finds every kind of design and every option in them.
TEST(SampleFile, ShowsEveryTypeLevelArmourAndOption) {
  std::set<int> types, levels, armours;
  std::set<std::string> features;
  for (const MECH_INFO_STRUCT_3& record : SampleFileRecords()) {
    auto s = cli::OpenRecord(record, "TORVA.MEC");
    types.insert(s->MechType);
    levels.insert(s->RulesLevel);
    armours.insert(s->Armor.Kind());
    // Decides the name under which double heat sinks and Special equipment are recorded, so the
    // samples must show both the Inner Sphere and the Clan form of each.
    const bool innerSphere = IsInnerSphere(*s);
    if (s->XLEngine) features.insert("XL engine");
    if (s->EndoSteel) features.insert("Endo Steel");
    if (s->DoubleHeatSinks) features.insert(innerSphere ? "IS double heat sinks" : "Clan double heat sinks");
    if (s->MASC) features.insert("MASC");
    if (s->TSM) features.insert("TSM");
    for (int pos = 0; pos < s->IE.UsedCount(); ++pos) {
      const int value = s->IE.GetLocationValue(pos);
      const int row = FindEquipment(s->IE.GetETI(pos));
      // Ammunition has no row in EquipmentTable, so the flag checks below must be skipped for it.
      if (row < 0) {
        features.insert("ammunition");
        continue;
      }
      const EquipmentTableEntry& entry = EquipmentTable[static_cast<std::size_t>(row)];
      if (entry.Has(JumpJet)) features.insert("jump jets");
      if (entry.Has(JumpBooster)) features.insert("jump boosters");
      if (entry.Has(Special)) features.insert(innerSphere ? "command console" : "targeting computer");
      if (entry.Has(HandHeld | Mace)) features.insert("hand-held weapon");
      if (LocLookup.RearFiring(value)) features.insert("rear-firing");
      // The table only says that an item may be split; the location value says whether this one
      // is. Both are needed.
      if (entry.Has(Splittable) && LocLookup.SplitLocation(value)) features.insert("split weapon");
    }
  }
  // The sets must be equal, so a value outside the list fails as surely as a missing one. A new
  // type, level, armour or feature in the samples needs its entry here.
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(armours, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(features, (std::set<std::string>{"XL engine", "Endo Steel", "IS double heat sinks", "Clan double heat sinks",
                                             "MASC", "TSM", "jump jets", "jump boosters", "command console",
                                             "targeting computer", "hand-held weapon", "rear-firing", "split weapon",
                                             "ammunition"}));
}

}  // namespace
}  // namespace torva
