// `torva list` and `torva show` on small files written by our own codec.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "files/design_record.h"
#include "files/mech_list.h"
#include "text/ansi_text.h"
#include "text/terminal_text.h"
#include "model/design_edits.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

using testing::RunTool;
using testing::TempFolder;

// Checks the list and show commands against files whose records are built in the test, either
// plain ones or a full design made through an edit session. Output is compared as exact text or
// parsed as JSON, and some expected values come from the program's own formatting and conversion
// functions. The tests also fix how the two commands differ: list prints a line even for a damaged
// record, while show refuses to open it.
const std::string kTorva = "apps/torva/torva";

// A 50-ton Inner Sphere mech, walking 4, XL engine and Endo Steel, a medium laser in each arm.
MECH_INFO_STRUCT_3 LaserRecord(const std::string& name) {
  auto session = CreateSession(1);
  session->MechName = name;
  session->MechTonnage = 50;
  session->WalkingMP = 4;
  ApplyMechType(*session, InnerSphereMech);
  session->XLEngine = true;
  session->EndoSteel = true;
  session->IE.Insert(4, "RA");
  session->IE.Insert(4, "LA");
  // Runs after the last edit, so the record is built from a session whose figures already take in
  // the engine, the structure and both lasers.
  RefreshDesign(*session, true);
  return BuildRecord(*session);
}

class TorvaCommandLine : public ::testing::Test {
 protected:
  // The file name is fixed, so a further call in the same test replaces the earlier file, and a
  // path returned before then leads to the new contents. The extra bytes go after the last record
  // to imitate a file cut off in the middle of one.
  std::string Write(const std::vector<MECH_INFO_STRUCT_3>& records, std::size_t extraBytes = 0) {
    auto bytes = testing::FileOf(records);
    bytes.insert(bytes.end(), extraBytes, 0x41);
    const auto path = folder_ / "DESIGNS.MEC";
    testing::WriteBytes(path, bytes);
    return path.string();
  }
  TempFolder folder_;
};

TEST_F(TorvaCommandLine, ListsWholeRecordsInFileOrderAsTheChooserDoes) {
  // Seven tons is a value show rejects as damage; list must print the record all the same.
  auto damaged = testing::PlainRecord("Broken Bones", 7);
  const std::string file =
      Write({testing::PlainRecord("Zing", 80), testing::PlainRecord("Kit Owl", 30, 1), damaged}, 100);
  const auto run = RunTool(kTorva, {"list", file});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "Zing                   80 Inner Sphere\n"
            "Kit Owl                30 Clan        \n"
            "Broken Bones            7 Inner Sphere\n");
  EXPECT_EQ(run.Err, "torva: " + file + " ends in a partial record of 100 bytes, which holds no design.\n");

  const auto json = RunTool(kTorva, {"list", "--json", file});
  // Fatal, because parsing the output of a failed run would throw and hide the real cause.
  ASSERT_EQ(json.ExitCode, 0);
  const auto parsed = nlohmann::json::parse(json.Out);
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[1], (nlohmann::json{{"MechName", "Kit Owl"}, {"MechTonnage", 30}, {"MechType", 1}}));
}

// Every name length from empty to the whole 64 bytes, around the 21 columns of the name, with
// tonnages of one to three digits and every technology (and types no record should hold), names
// of plain ASCII and names that need converting: list and sort write the chooser's line for each.
TEST_F(TorvaCommandLine, ListAndSortWriteTheChoosersLineForEveryWidth) {
  std::vector<MECH_INFO_STRUCT_3> records;
  std::vector<std::string> expected;
  const int tonnages[] = {0, 5, 55, 100, 255};
  const int types[] = {0, 1, 2, 3, 4, 5, 6, 255};
  for (int length = 0; length <= 64; ++length) {
    for (const bool plain : {true, false}) {
      std::string name;
      for (int i = 0; i < length; ++i) name += static_cast<char>('A' + (length + i) % 26);
      // One byte in the middle is swapped for a tab at odd lengths and for a code-page letter at
      // even ones. Length 3, for example, gives DEF in the plain record and D, tab, F in the
      // other. Length 0 has no byte to swap, so both its records have an empty name.
      if (!plain && length > 0) name[static_cast<std::size_t>(length / 2)] = length % 2 ? '\t' : '\xE9';
      // The two lists have 5 and 8 entries, which share no factor, so the plain names of lengths 0
      // to 39 already meet each pairing of tonnage and type once. The shift by 3 gives the second
      // record of a length another type: at length 3 the types are 3 and 6, both at 100 tons.
      const int tonnage = tonnages[length % 5], type = types[(length + (plain ? 0 : 3)) % 8];
      records.push_back(testing::PlainRecord(name, tonnage, type));
      MechListEntry entry;
      // At length 64 the name fills the field and leaves no room for a terminating zero, so the
      // formatter has to stop at the field's end.
      std::copy_n(name.data(), name.size(), entry.MechName.Chars);
      entry.MechTonnage = static_cast<std::uint8_t>(tonnage);
      entry.MechType = static_cast<std::uint8_t>(type);
      std::string line;
      // The expected line comes from the formatter itself, so this test checks that the commands
      // pass its result through unchanged; the literal lines in the test above hold the layout.
      AppendAnsiAsPrintableUtf8(line, FormatMechListLine(entry));
      expected.push_back(line + "\n");
    }
  }
  const std::string file = Write(records);
  const auto list = RunTool(kTorva, {"list", file});
  ASSERT_EQ(list.ExitCode, 0) << list.Err;
  std::string all;
  for (const std::string& line : expected) all += line;
  EXPECT_EQ(list.Out, all);

  const auto sorted = RunTool(kTorva, {"sort", file, "--keys", "-1"});
  ASSERT_EQ(sorted.ExitCode, 0) << sorted.Err;
  std::vector<std::string> lines;
  // Each piece keeps its newline, to match the expected lines. Text after the last newline would
  // be dropped here.
  for (std::size_t at = 0, end; (end = sorted.Out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(sorted.Out.substr(at, end - at + 1));
  // Both sides are put into the same order before comparing, so this checks that sort loses,
  // repeats or alters no line, not the order it chose.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

TEST_F(TorvaCommandLine, ListOfAnEmptyFileAndOfAMissingOne) {
  EXPECT_EQ(RunTool(kTorva, {"list", Write({})}).Out, "");
  // An empty file still has to yield a valid empty array, so that a script can parse the output
  // without a special case.
  EXPECT_EQ(nlohmann::json::parse(RunTool(kTorva, {"list", "--json", Write({})}).Out), nlohmann::json::array());
  const auto missing = RunTool(kTorva, {"list", (folder_ / "NONE.MEC").string()});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_NE(missing.Err.find("NONE.MEC"), std::string::npos);
  EXPECT_EQ(RunTool(kTorva, {"list", "/proc/self/mem"}).ExitCode, 2);  // opens, then fails to read
}

TEST_F(TorvaCommandLine, ShowJsonHasExactlyTheDesignsFieldsAndFigures) {
  const std::string file = Write({testing::PlainRecord("Zing", 80), LaserRecord("Enforcer")});
  const auto run = RunTool(kTorva, {"show", "--json", file, "Enforcer"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const auto d = nlohmann::json::parse(run.Out);
  const std::vector<std::string> keys = {
      "MechName", "MechTonnage", "MechType", "WalkingMP", "RunningMP", "JumpingMP", "NumHeatSinks",
      "RulesLevel", "XLEngine", "EndoSteel", "DoubleHeatSinks", "TSM", "MASC", "MASCLocation", "Actuators",
      "Armor", "IE", "StructureWeight", "EngineWeight", "GyroAndCockpit", "HeatSinkTons", "HeatDissipation",
      "HeatSinkSlots", "ArmorTons", "TotalTons", "EquipmentTons", "MASCTons", "CritCapacity", "CritsUsed",
      "CritsLeft", "TotalHeatLow", "TotalHeatHigh", "TotalDamageLow", "TotalDamageHigh", "EquipmentCrits",
      "TargetingComputerTons", "FreeCrits", "DesignCost", "CombatValue", "DamageIntegral", "MechRating",
      "AdvancedInformation"};
  // The equal count rules out extra fields and the loop rules out missing ones; together they
  // demand exactly this set. A field added to the JSON must be added to the list too.
  EXPECT_EQ(d.size(), keys.size());
  for (const auto& key : keys) EXPECT_TRUE(d.contains(key)) << key;

  EXPECT_EQ(d["MechName"], "Enforcer");
  EXPECT_EQ(d["MechType"], 0);
  EXPECT_EQ(d["XLEngine"], 1);
  // Walking 4 at 50 tons gives an engine rating of 200; a standard engine of that rating weighs
  // 8.5 tons and XL halves it.
  EXPECT_DOUBLE_EQ(d["EngineWeight"].get<double>(), 4.25);
  // Standard structure is a tenth of the tonnage, 5 tons here, and Endo Steel halves it.
  EXPECT_DOUBLE_EQ(d["StructureWeight"].get<double>(), 2.5);
  EXPECT_EQ(d["GyroAndCockpit"], 5);
  // Endo Steel 14, XL engine 3 + 3, heat sinks 2, actuators 6, lasers 2.
  EXPECT_EQ(d["CritsUsed"], 30);
  EXPECT_EQ(d["CritsLeft"], 23);
  // Three of the six actuator slots plus one laser. The Endo Steel and heat sink slots count in
  // CritsUsed but appear in neither this row nor the next.
  EXPECT_EQ(d["FreeCrits"]["RA"], (nlohmann::json{{"Used", 4}, {"Capacity", 11}}));
  EXPECT_EQ(d["FreeCrits"]["RT"]["Used"], 3);
  // Two medium lasers at 5 points each; the DamagePerTon figure below is the same 10 divided by 50
  // tons.
  EXPECT_EQ(d["TotalDamageLow"], 10);
  ASSERT_EQ(d["IE"].size(), 2u);
  EXPECT_EQ(d["IE"][0], (nlohmann::json{{"EquipmentTableIndex", 4}, {"Location", 1}, {"LocationName", "RA"},
                                       {"Name", "Medium Laser"}}));
  EXPECT_EQ(d["AdvancedInformation"].size(), 6u);
  EXPECT_EQ(d["AdvancedInformation"]["DamagePerTon"], "0.20");
}

TEST_F(TorvaCommandLine, ForeignIdsAndLocationsThatNameNothingAreListedButCountedNowhere) {
  auto record = LaserRecord("Odd One");
  // Entries 0 and 1 hold the two arm lasers, so these follow directly and leave no gap. The
  // unknown id is placed at RA, the location with value 1, so that a slot wrongly counted for it
  // would show in that row.
  record.IE.EIL[2] = {999, 1};  // an id no table holds
  record.IE.EIL[3] = {4, 0x7F};  // a medium laser at a location that names nothing
  const auto run = RunTool(kTorva, {"show", "--json", Write({record}), "Odd One"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const auto d = nlohmann::json::parse(run.Out);
  ASSERT_EQ(d["IE"].size(), 4u);
  EXPECT_TRUE(d["IE"][2]["Name"].is_null());
  EXPECT_TRUE(d["IE"][3]["LocationName"].is_null());
  EXPECT_EQ(d["IE"][3]["Name"], "Medium Laser");
  // The misplaced laser still weighs and adds its slot to the total, but sits in no location.
  EXPECT_EQ(d["EquipmentCrits"], 3);
  EXPECT_EQ(d["FreeCrits"]["RA"]["Used"], 4);
  // The plain text form must cope with the missing names as well, where JSON can simply write
  // null.
  EXPECT_EQ(RunTool(kTorva, {"show", Write({record}), "Odd One"}).ExitCode, 0);
}

TEST_F(TorvaCommandLine, ShowFindsTheFirstDesignByItsNameKey) {
  const std::string longName = "Marigold II MGD-4A of the Third Guard";  // 21 characters decide
  auto first = LaserRecord(longName);
  auto second = testing::PlainRecord(longName, 80);
  const std::string file = Write({first, second});
  // The key ends after "Marigold II MGD-4A of", which is 21 characters, so asking for the Fourth
  // finds the Third. Both records share that key, and the 50 tons below show that the earlier one
  // was taken.
  const auto run = RunTool(kTorva, {"show", "--json", file, "Marigold II MGD-4A of the Fourth"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(nlohmann::json::parse(run.Out)["MechTonnage"], 50);
  EXPECT_EQ(RunTool(kTorva, {"show", file, "Enforcer"}).ExitCode, 1);
}

TEST_F(TorvaCommandLine, MarkerThreeRecordsReadAsRulesLevelThree) {
  auto converted = testing::PlainRecord("Old Timer");
  converted.Marker = 3;
  // The mask 0x6000 covers bits 13 and 14, which hold the rules level. This record stores 1 there,
  // so the 3 expected below can come only from its marker; the other keeps its own marker and must
  // give back the stored 2.
  converted.MechFlags = static_cast<std::uint16_t>((converted.MechFlags & ~0x6000) | (1 << 13));
  auto current = testing::PlainRecord("New Timer");
  current.MechFlags = static_cast<std::uint16_t>((current.MechFlags & ~0x6000) | (2 << 13));
  const std::string file = Write({converted, current});
  EXPECT_EQ(nlohmann::json::parse(RunTool(kTorva, {"show", "--json", file, "Old Timer"}).Out)["RulesLevel"], 3);
  EXPECT_EQ(nlohmann::json::parse(RunTool(kTorva, {"show", "--json", file, "New Timer"}).Out)["RulesLevel"], 2);
}

TEST_F(TorvaCommandLine, DamagedRecordsAreReportedNotOpened) {
  // The field is the text that the error message has to contain, so each case proves that its own
  // fault was named and not just some fault.
  struct Case { const char* field; MECH_INFO_STRUCT_3 record; };
  auto tonnage = testing::PlainRecord("Bad"); tonnage.MechTonnage = 7;
  auto type = testing::PlainRecord("Bad"); type.MechType = 6;
  auto walking = testing::PlainRecord("Bad"); walking.WalkingMP = 0;
  // 100 tons at walking 5 makes a rating of 500, which is refused although the tonnage and the
  // walking speed are each acceptable alone.
  auto rating = testing::PlainRecord("Bad", 100); rating.WalkingMP = 5;
  for (const Case& c : {Case{"MechTonnage", tonnage}, Case{"MechType", type}, Case{"WalkingMP", walking},
                        Case{"engine rating", rating}}) {
    const auto run = RunTool(kTorva, {"show", Write({c.record}), "Bad"});
    EXPECT_EQ(run.ExitCode, 2) << c.field;
    EXPECT_NE(run.Err.find("damaged design"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(c.field), std::string::npos) << run.Err;
    // The same record must still be listed, so that a damaged design stays visible in its file.
    EXPECT_EQ(RunTool(kTorva, {"list", Write({c.record})}).ExitCode, 0);
  }
}

TEST_F(TorvaCommandLine, ANameThatFillsAll64BytesIsReadSafely) {
  auto record = testing::PlainRecord("");
  // Fills the whole array, so no zero byte marks the end; a reader that looked for one would run
  // on into the next field.
  std::fill(std::begin(record.MechName.Chars), std::end(record.MechName.Chars), 'Q');
  const std::string file = Write({record});
  const auto list = RunTool(kTorva, {"list", file});
  EXPECT_EQ(list.Out.substr(0, 64), std::string(64, 'Q'));
  // The 21 characters that decide a match are enough to find the 64-byte name. In the JSON the
  // name comes back with 63 characters, while the listing above prints all 64.
  const auto show = RunTool(kTorva, {"show", "--json", file, std::string(21, 'Q')});
  ASSERT_EQ(show.ExitCode, 0) << show.Err;
  EXPECT_EQ(nlohmann::json::parse(show.Out)["MechName"].get<std::string>().size(), 63u);
}

// Names made of the bytes JSON must escape (quotes, backslashes, every control character), of
// code-page letters and of bytes the code page leaves undefined: the listing parses back into the
// names as UTF-8 and reads exactly as nlohmann-json writes the same objects.
TEST_F(TorvaCommandLine, ListJsonEscapesEveryNameItParsesBackInto) {
  // A hex escape takes in every hex digit after it, so the space in "\x7f del" is needed: without
  // it the d and e would join the number.
  std::vector<std::string> names = {"Say \"Hi\"", "C:\\Mechs\\", "\\\"\\\"", "/slash/", "\x7f del",
                                    "Gr\xfc\xdf \x80 \x81\x8d\x8f\x90\x9d", "\xe9\"\\\x01"};
  std::string controls;
  // Starts at 1 because a zero byte would end the name; this gives 31 characters, 0x01 to 0x1F.
  for (char c = 1; c < 0x20; ++c) controls += c;
  names.push_back(controls);
  // Puts a quote and a backslash between control characters, so that both kinds of escape meet. At
  // 33 characters the name still fits the field.
  names.push_back(controls.substr(0, 10) + "\"\\" + controls.substr(10));
  std::vector<MECH_INFO_STRUCT_3> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(testing::PlainRecord(names[i], 20 + static_cast<int>(i), static_cast<int>(i % 7)));
  const std::string file = Write(records);
  const auto run = RunTool(kTorva, {"list", "--json", file});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const auto parsed = nlohmann::json::parse(run.Out);
  ASSERT_EQ(parsed.size(), names.size());
  std::string expected = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const nlohmann::json item = {{"MechName", AnsiToUtf8(names[i])},
                                 {"MechTonnage", 20 + static_cast<int>(i)},
                                 {"MechType", static_cast<int>(i % 7)}};
    EXPECT_EQ(parsed[i], item) << i;
    // Builds the exact layout, one compact object per line indented by two blanks. The library
    // writes keys in alphabetical order, so the program has to put them out in that order too.
    expected += (i == 0 ? "\n  " : ",\n  ") + item.dump();
  }
  // Parsing alone would accept any valid spelling of an escape; comparing the bytes also fixes
  // which spelling is used.
  EXPECT_EQ(run.Out, expected + "\n]\n");
}

}  // namespace
}  // namespace torva
