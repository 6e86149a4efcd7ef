// Properties of the rules' verdict over random and mutated records: a record and the record that
// `torva copy` writes of it (the design as opened, saved again) get the same verdict, and a
// design is legal exactly when a strict import of its JSON export takes it. Checked in-process
// over thousands of records, and once through the built tools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <random>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"
#include "design_json.h"
#include "design_json_reader.h"
#include "files/design_record.h"
#include "files/record_damage.h"
#include "model/mech_edit_session.h"
#include "open_design.h"
#include "rules/record_check.h"
#include "sample_designs.h"

namespace torva::testing {
namespace {

// One design as `torva export` writes it.
std::string Json(const MECH_INFO_STRUCT_3& record) {
  std::string text;
  cli::AppendDesignJson(text, record, true);
  return text;
}

std::string Verdict(const RecordVerdict& verdict) {
  std::string text = verdict.Legal() ? "legal" : "not legal";
  for (const DesignProblem& p : verdict.Problems) text += "; " + std::string(p.Rule) + ": " + p.Message;
  return text;
}

// A sample with one or a few of its stored fields changed the way a damaged, hand-edited or old
// file changes them: flag bits, armour points, the MASC's location, the name, entries' ids and
// location values (split counts included).
MECH_INFO_STRUCT_3 Mutated(std::mt19937& random, const std::vector<MECH_INFO_STRUCT_3>& samples) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  MECH_INFO_STRUCT_3 r = samples[static_cast<std::size_t>(pick(static_cast<int>(samples.size())))];
  const int changes = 1 + pick(3);
  for (int c = 0; c < changes; ++c) {
    switch (pick(9)) {
      case 0: r.MechFlags = static_cast<std::uint16_t>(r.MechFlags ^ (1u << pick(15))); break;
      case 1: r.MechType = static_cast<std::uint8_t>(pick(6)); break;
      case 2: {
        std::uint8_t* points[] = {&r.Armor.Head, &r.Armor.RLTorso, &r.Armor.RLLeg, &r.Armor.RLArm,
                                  &r.Armor.RLTorsoRear, &r.Armor.CenterTorso, &r.Armor.CenterTorsoRear};
        *points[pick(7)] = static_cast<std::uint8_t>(pick(256));
        break;
      }
      case 3: {
        static constexpr const char* kCodes[] = {"RT", "LT", "H", "RA", "CT", "rt", "XX", ""};
        r.MASCLocation = FixedText<3>(kCodes[pick(8)]);
        r.MechFlags |= MF_MASC;
        break;
      }
      case 4: std::fill(std::begin(r.MechName.Chars), std::end(r.MechName.Chars), static_cast<char>('A' + pick(26))); break;
      case 5: r.MechTonnage = static_cast<std::uint8_t>(10 + 5 * pick(19)); break;
      case 6: r.NumHeatSinks = static_cast<std::uint8_t>(10 + pick(31)); break;
      default: {
        const int at = pick(12);
        EquipmentInLocation3& entry = r.IE.EIL[static_cast<std::size_t>(at)];
        if (pick(3) == 0) entry.EquipmentTableIndex = static_cast<std::int16_t>(pick(305));
        entry.Location = static_cast<std::int16_t>(pick(23) | (pick(3) == 0 ? pick(12) << 8 : 0));
        break;
      }
    }
  }
  return r;
}

// Random bytes with the fields the damage test looks at steered into range.
MECH_INFO_STRUCT_3 RandomRecord(std::mt19937& random) {
  RecordBytes3 bytes{};
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  bytes[0] = static_cast<std::uint8_t>(3 + random() % 2);
  bytes[65] = static_cast<std::uint8_t>(10 + 5 * (random() % 19));
  bytes[66] = static_cast<std::uint8_t>(random() % 6);
  bytes[67] = static_cast<std::uint8_t>(1 + random() % (400 / bytes[65]));
  bytes[68] = static_cast<std::uint8_t>(10 + random() % 31);
  for (std::size_t at = 71; at < 78; ++at) bytes[at] = static_cast<std::uint8_t>(random() % 40);
  const std::size_t used = random() % 20;
  for (std::size_t e = 0; e < 53; ++e) {
    const std::size_t at = 78 + 4 * e;
    const auto id = static_cast<std::uint16_t>(e < used ? random() % 305 : 0xFFFF);
    bytes[at] = static_cast<std::uint8_t>(id & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(id >> 8);
    bytes[at + 2] = static_cast<std::uint8_t>(random() % 23);
    bytes[at + 3] = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 6 : 0);
  }
  return DecodeRecord3(bytes);
}

std::vector<MECH_INFO_STRUCT_3> TestRecords() {
  std::mt19937 random(19);
  const auto samples = samples::SampleRecords();
  std::vector<MECH_INFO_STRUCT_3> records(samples);
  for (int i = 0; i < 3000; ++i) records.push_back(Mutated(random, samples));
  for (int i = 0; i < 2000; ++i) records.push_back(RandomRecord(random));
  return records;
}

TEST(CheckProperties, ARecordAndItsCopyGetTheSameVerdict) {
  RecordChecker checker;
  RecordVerdict before, after;
  int noted = 0;
  for (const MECH_INFO_STRUCT_3& record : TestRecords()) {
    if (FindRecordDamage(record)) continue;  // copy opens no damaged record
    checker.Check(record, before);
    // What `torva copy` writes: the design as opened, saved as Mech > Save builds its record.
    const MECH_INFO_STRUCT_3 copy = BuildRecord(*cli::OpenRecord(record, "TARGET.MEC"));
    checker.Check(copy, after);
    ASSERT_EQ(Verdict(after), Verdict(before)) << Json(record);
    // The copy holds the design as it opens, so it opens unchanged.
    EXPECT_TRUE(after.Notes.empty()) << after.Notes.front().Message;
    if (!before.Notes.empty()) ++noted;
  }
  EXPECT_GT(noted, 100);  // the mutations reach the normalisations of opening
}

TEST(CheckProperties, LegalExactlyWhenAStrictImportOfItsExportTakesIt) {
  RecordChecker checker;
  RecordVerdict stored, imported;
  int legal = 0;
  for (const MECH_INFO_STRUCT_3& record : TestRecords()) {
    checker.Check(record, stored);
    const auto read = cli::DesignFromJsonText(Json(record), 1);
    bool accepted = false;
    if (const auto* back = std::get_if<MECH_INFO_STRUCT_3>(&read)) {
      checker.Check(*back, imported);
      accepted = imported.Legal();
    }
    ASSERT_EQ(accepted, stored.Legal()) << Verdict(stored) << "\n"
                                        << (std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "")
                                        << "\n" << Json(record);
    if (stored.Legal()) ++legal;
  }
  EXPECT_GT(legal, 50);
}

// Through the built tools, on records whose bytes open differently.
TEST(CheckProperties, TheToolsAgreeOnCopiedAndNotedRecords) {
  TempFolder folder;
  auto blazer = PlainRecord("Clan Blazer", 50, 1);
  blazer.MechFlags = static_cast<std::uint16_t>(blazer.MechFlags | MF_ARMOR_TYPE_HIGH);
  auto legs = PlainRecord("Four Legs", 50, 4);
  auto clamped = PlainRecord("Thick Skin");
  clamped.Armor.CenterTorso = 40;
  const auto source = folder / "source.MEC";
  WriteBytes(source, FileOf(std::vector{blazer, legs, clamped}));
  const ToolRun checked = RunTool("apps/torva/torva", {"check", source.string()});
  EXPECT_EQ(checked.ExitCode, 0) << checked.Out << checked.Err;
  EXPECT_EQ(checked.Out,
            "Clan Blazer: legal; note: stored with Blazer armour, which a Clan design opens as Normal\n"
            "Four Legs: legal; note: stored with arm actuators, which a four-legged design opens without\n"
            "Thick Skin: legal; note: stored with 40 armour points on the centre torso, which a 50-ton design "
            "opens as 32\n");
  const auto target = folder / "target.MEC";
  for (const char* name : {"Clan Blazer", "Four Legs", "Thick Skin"})
    EXPECT_EQ(RunTool("apps/torva/torva", {"copy", source.string(), name, target.string()}).ExitCode, 0) << name;
  const ToolRun copied = RunTool("apps/torva/torva", {"check", target.string()});
  EXPECT_EQ(copied.ExitCode, 0);
  EXPECT_EQ(copied.Out, "Clan Blazer: legal\nFour Legs: legal\nThick Skin: legal\n");
}

}  // namespace
}  // namespace torva::testing
