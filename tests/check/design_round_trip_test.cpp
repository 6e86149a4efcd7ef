// Export followed by import over random designs of every kind a mech file holds: the records come
// back byte for byte and the schema takes every export; `import --strict` takes a design exactly
// when `torva check` calls it legal, over random and mutated records alike.
#include <gtest/gtest.h>

#include <random>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "cmd_export.h"
#include "rules/record_check.h"
#include "design_import.h"
#include "design_json.h"
#include "design_json_reader.h"
#include "json_array_scanner.h"
#include "random_designs.h"
#include "sample_designs.h"
#include "schema_check.h"
#include "terminal_desktop.h"

namespace torva::testing {
namespace {

void Rename(MECH_INFO_STRUCT_3& record, int number) {
  // A fresh value first, so that no characters of a longer old name stay behind the new one, where
  // a comparison of bytes would meet them.
  record.MechName = FixedText<64>{};
  std::snprintf(record.MechName.Chars, sizeof record.MechName.Chars, "Design %d", number);
}

// As RandomRecords fills it, Converted runs beside Legal: entry i is made from legal record i,
// after that was renamed.
struct Kinds {
  std::vector<MECH_INFO_STRUCT_3> Legal, Unprintable, Converted;
};

Kinds RandomRecords(std::mt19937& random, std::size_t each) {
  RecordChecker checker;
  Kinds kinds;
  int number = 0;
  // The attempts are bounded, so fewer than the wanted number may come back, and a caller that
  // needs some must check. The loop for legal records below has no such bound and ends only when
  // the number is reached.
  for (int attempt = 0; attempt < 20000 && kinds.Unprintable.size() < each; ++attempt) {
    MECH_INFO_STRUCT_3 record = RandomUnprintableRecord(random, checker);
    if (record.MechName.view().empty()) continue;
    // The count runs on through both loops, so no legal design shares a name with an unprintable
    // one.
    Rename(record, ++number);
    kinds.Unprintable.push_back(record);
  }
  while (kinds.Legal.size() < each) {
    MECH_INFO_STRUCT_3 record = RandomLegalRecord(random, checker);
    if (record.MechName.view().empty()) continue;
    Rename(record, ++number);
    kinds.Legal.push_back(record);
    kinds.Converted.push_back(ConvertedRecord(record, random));
  }
  return kinds;
}

std::vector<std::uint8_t> ExportThenImport(const std::vector<MECH_INFO_STRUCT_3>& records, TempFolder& folder) {
  const auto mec = folder / "designs.MEC", json = folder / "designs.json", dest = folder / "dest.MEC";
  // Without this, a file left by an earlier call could mix with the designs imported now.
  std::filesystem::remove(dest);
  WriteBytes(mec, FileOf(records));
  EXPECT_EQ(cli::RunExport(mec.string(), {}, json.string(), stdout), 0);
  EXPECT_EQ(SchemaComplaint(json), "");
  EXPECT_EQ(cli::RunImport(json.string(), dest.string(), false), 0);
  return ReadBytes(dest);
}

TEST(DesignRoundTrip, EveryKindComesBackByteForByteThroughAFile) {
  std::mt19937 random(25);
  const Kinds kinds = RandomRecords(random, 100);
  // The search for unprintable records can come up short, and with too few of them the test would
  // say little about that kind.
  ASSERT_GT(kinds.Unprintable.size(), 20u);
  TempFolder folder;
  std::vector<MECH_INFO_STRUCT_3> all = kinds.Legal;
  all.insert(all.end(), kinds.Unprintable.begin(), kinds.Unprintable.end());
  // Converted designs under names of their own; those whose old locations the converter knew.
  RecordChecker checker;
  RecordVerdict verdict;
  int converted = 0;
  // Each record is taken as a copy, so renaming it leaves the one in kinds as it was.
  for (MECH_INFO_STRUCT_3 record : kinds.Converted) {
    checker.Check(record, verdict);
    if (!verdict.Storable()) continue;
    // Numbers from 1000 up stay clear of the others, which reach at most 200 with 100 records of
    // each of the two kinds.
    Rename(record, 1000 + converted++);
    all.push_back(record);
  }
  EXPECT_GT(converted, 50);
  // Whole files are compared, so the order of the designs must survive as well as their bytes.
  EXPECT_EQ(ExportThenImport(all, folder), FileOf(all));
}

TEST(DesignRoundTrip, ConvertedDesignsComeBackByteForByteFromTheirJson) {
  std::mt19937 random(26);
  Kinds kinds = RandomRecords(random, 150);
  // The samples carry split weapons, whose placements lose their first counts.
  for (const MECH_INFO_STRUCT_3& sample : samples::SampleRecords()) kinds.Converted.push_back(ConvertedRecord(sample, random));
  int splits = 0;
  for (const MECH_INFO_STRUCT_3& record : kinds.Converted) {
    std::string text;
    cli::AppendDesignJson(text, record, true);
    // Adds one for a design that holds such a placement, however many it has.
    splits += text.find("\"SlotsInFirst\": 0") != std::string::npos;
    const auto back = cli::DesignFromJsonText(text, 1);
    ASSERT_TRUE(std::holds_alternative<MECH_INFO_STRUCT_3>(back)) << std::get<std::string>(back);
    // Unlike the test above, nothing is filtered by Storable here: the reader must give back every
    // converted record, not only those an import would store.
    EXPECT_EQ(EncodeRecord(std::get<MECH_INFO_STRUCT_3>(back)), EncodeRecord(record)) << text;
  }
  EXPECT_GE(splits, 3) << "converted split placements";
  // And the schema takes their export.
  TempFolder folder;
  const auto mec = folder / "converted.MEC", json = folder / "converted.json";
  WriteBytes(mec, FileOf(kinds.Converted));
  ASSERT_EQ(cli::RunExport(mec.string(), {}, json.string(), stdout), 0);
  EXPECT_EQ(SchemaComplaint(json), "");
}

// A record with one byte of its design fields changed at random: a name, a type, a flag, an
// armour value, an id or a location value the editor would never leave.
MECH_INFO_STRUCT_3 Mutated(const MECH_INFO_STRUCT_3& record, std::mt19937& random) {
  RecordBytes3 bytes = EncodeRecord(record);
  // One to three changes, each at any byte of the record; the same byte may be picked twice.
  const int changes = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < changes; ++i) {
    const std::size_t at = random() % bytes.size();
    // One time in three a single bit is flipped, which stays near the old value; otherwise the
    // byte is replaced by a random one, which may happen to equal it.
    bytes[at] = static_cast<std::uint8_t>(random() % 3 == 0 ? bytes[at] ^ (1u << (random() % 8)) : random());
  }
  return DecodeRecord3(bytes);
}

TEST(DesignRoundTrip, StrictImportTakesADesignExactlyWhenCheckCallsItLegal) {
  std::mt19937 random(27);
  const Kinds kinds = RandomRecords(random, 60);
  std::vector<MECH_INFO_STRUCT_3> designs = kinds.Legal;
  designs.insert(designs.end(), kinds.Unprintable.begin(), kinds.Unprintable.end());
  designs.insert(designs.end(), kinds.Converted.begin(), kinds.Converted.end());
  // The size is taken before the loop, so only the original designs are mutated and the loop ends
  // although the vector grows. With 60 of each kind, 180 designs become 540.
  for (std::size_t i = 0, n = designs.size(); i < n; ++i) {
    designs.push_back(Mutated(designs[i], random));
    designs.push_back(Mutated(designs[i], random));
  }
  TempFolder folder;
  RecordChecker checker;
  cli::TerminalDesktop desktop(true);
  RecordVerdict verdict;
  int legal = 0;
  for (const MECH_INFO_STRUCT_3& design : designs) {
    checker.Check(design, verdict);
    std::string text = "[";
    cli::AppendDesignJson(text, design, true);
    text += "\n]\n";
    cli::JsonArrayScanner in(text);
    cli::ImportRequest request;
    request.InputName = "in.json";
    request.Target = folder / "strict.MEC";
    request.Strict = true;
    std::FILE* messages = std::tmpfile();
    request.Messages = messages;
    // Each design must meet no target file, or the one left by the design before could affect the
    // result.
    std::filesystem::remove(request.Target);
    const int code = cli::ImportDesigns(in, request, desktop);
    std::string said(4096, '\0');
    // A stream that was written to must be repositioned before it is read, and the messages start
    // at its beginning.
    std::rewind(messages);
    said.resize(std::fread(said.data(), 1, said.size(), messages));
    std::fclose(messages);
    std::string problems;
    for (const DesignProblem& problem : verdict.Problems) problems += problem.Message + "; ";
    // Holds in both directions: a legal design that is refused fails here, and so does an illegal
    // one that is taken. Both sides' reasons are printed to show where they part.
    EXPECT_EQ(code == 0, verdict.Legal()) << "check: " << problems << "\nimport: " << said << "\n" << text;
    legal += verdict.Legal();
  }
  // If nearly every design were illegal, an import that refused everything would pass the
  // comparison above.
  EXPECT_GT(legal, 100);
}

}  // namespace
}  // namespace torva::testing
