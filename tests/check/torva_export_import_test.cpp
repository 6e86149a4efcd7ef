// `torva export` and `torva import` run as a user runs them: a file goes out and comes back byte
// for byte, a hand-edited file imports, a faulty one is refused whole with DEST untouched, saving
// asks before overwriting, and every export keeps to the documented schema.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"
#include "schema_check.h"

namespace torva::testing {
namespace {

// The tests drive the built program through whole round trips in temporary folders: mech file to
// JSON with export, JSON to mech file with import, then a look at the result through its bytes,
// its parsed JSON or a further run of show or check. Where a run must be refused, the target's
// bytes are read before and compared after, or the target must still not exist. Import takes a
// stricter form than export may write, since export also puts down raw numbers for values it
// cannot name. Some tests use the sample file, and others build small records to plant one
// particular oddity.
constexpr const char* kTorva = "apps/torva/torva";

std::string Samples() { return std::string(TORVA_SOURCE_DIR) + "/samples/TORVA.MEC"; }

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // tool started next reads the file. Binary mode keeps the bytes as given, which the cases with
  // control characters and exact column numbers need.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

TEST(TorvaExportImport, TheSamplesGoOutAndComeBackByteForByte) {
  TempFolder folder;
  const auto json = folder / "designs.json", copy = folder / "copy.MEC";
  const ToolRun exported = RunTool(kTorva, {"export", Samples(), "-o", json.string()});
  ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
  // With -o the designs go to the file alone, and standard output stays empty.
  EXPECT_EQ(exported.Out, "");
  EXPECT_EQ(SchemaComplaint(json), "");
  const ToolRun imported = RunTool(kTorva, {"import", json.string(), copy.string()});
  ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
  // Bytes are compared rather than parsed designs, so a field that JSON failed to carry would show
  // up here even if both files looked alike when listed.
  EXPECT_EQ(ReadBytes(copy), ReadBytes(Samples()));
  // Standard output carries the same text.
  EXPECT_EQ(RunTool(kTorva, {"export", Samples()}).Out, ReadText(json));
}

TEST(TorvaExportImport, NamedDesignsOnly) {
  TempFolder folder;
  const ToolRun one = RunTool(kTorva, {"export", Samples(), "Kettle Lynx KL-C", "Tinder Wren TW-1"});
  ASSERT_EQ(one.ExitCode, 0) << one.Err;
  const auto designs = nlohmann::json::parse(one.Out);
  ASSERT_EQ(designs.size(), 2u);
  EXPECT_EQ(designs[0]["MechName"], std::string("Tinder Wren TW-1"));  // file order
  EXPECT_EQ(designs[1]["MechName"], std::string("Kettle Lynx KL-C"));

  const auto out = folder / "out.json";
  const ToolRun missing = RunTool(kTorva, {"export", Samples(), "Nobody", "-o", out.string()});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("no design named \"Nobody\""), std::string::npos);
  // One unknown name stops the whole export: no file appears, not even one with the designs that
  // were found.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(RunTool(kTorva, {"export", (folder / "none.MEC").string()}).ExitCode, 2);
}

TEST(TorvaExportImport, ADamagedFileExportsWithinTheSchemaAndIsRefusedOnImport) {
  TempFolder folder;
  auto badType = PlainRecord("Odd Type");
  badType.MechType = 9;
  auto foreign = PlainRecord("Foreign Parts");
  // 0x0105 is 1 * 256 + 5 = 261, the plain number the export must show. The id has no name to
  // export either, so the entry comes out as Id and LocationValue instead of Item and Location.
  foreign.IE.EIL[0] = EquipmentInLocation3{400, 0x0105};
  // Here the item is known and the location is not, so the two halves of an entry must fall back
  // to numbers independently: a named Item beside a raw LocationValue.
  foreign.IE.EIL[1] = EquipmentInLocation3{4, 40};
  foreign.MechFlags = 0;  // rules level 0
  const auto mec = folder / "damaged.MEC", json = folder / "damaged.json", dest = folder / "dest.MEC";
  WriteBytes(mec, FileOf(std::vector{badType, foreign}));
  // Damage is no reason for export to fail. It writes what the record holds, and the refusal is
  // left to import.
  ASSERT_EQ(RunTool(kTorva, {"export", mec.string(), "-o", json.string()}).ExitCode, 0);
  EXPECT_EQ(SchemaComplaint(json), "");
  const auto designs = nlohmann::json::parse(ReadText(json));
  EXPECT_EQ(designs[0]["MechType"], 9);
  EXPECT_EQ(designs[1]["RulesLevel"], 0);
  EXPECT_EQ(designs[1]["Equipment"][0], nlohmann::json::parse(R"({"Id": 400, "LocationValue": 261})"));
  EXPECT_EQ(designs[1]["Equipment"][1], nlohmann::json::parse(R"({"Item": "Medium Laser", "LocationValue": 40})"));

  const ToolRun refused = RunTool(kTorva, {"import", json.string(), dest.string()});
  EXPECT_EQ(refused.ExitCode, 2);
  // Both designs are expected in the same error output, which shows that import goes on past the
  // first faulty design before it gives up.
  EXPECT_NE(refused.Err.find("design 1 \"Odd Type\": MechType: must be a text in quotes, not 9"), std::string::npos) << refused.Err;
  EXPECT_NE(refused.Err.find("design 2 \"Foreign Parts\": RulesLevel: must be a text in quotes, not 0"), std::string::npos) << refused.Err;
  EXPECT_FALSE(std::filesystem::exists(dest));
}

TEST(TorvaExportImport, ExportWillNotWriteOverAMechOrSettingsFile) {
  TempFolder folder;
  const auto mec = folder / "F.MEC", other = folder / "other.MEC", settings = folder / "TORVA.CFG";
  WriteBytes(mec, FileOf(std::vector{PlainRecord("Keeper")}));
  WriteBytes(other, FileOf(std::vector{PlainRecord("Other")}));
  std::vector<std::uint8_t> block(1024, 0);
  WriteBytes(settings, block);
  // The first target is the very file being exported, the second another mech file, the third a
  // settings file. A refusal must come before the target is opened for writing, since truncating
  // it would already lose its bytes.
  for (const auto& target : {mec, other, settings}) {
    const auto before = ReadBytes(target);
    const ToolRun run = RunTool(kTorva, {"export", mec.string(), "-o", target.string()});
    EXPECT_EQ(run.ExitCode, 4) << target;
    EXPECT_NE(run.Err.find("will not write the designs over " + target.string()), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(target), before);
  }
  // A JSON file of an earlier export is replaced as before.
  const auto json = folder / "old.json";
  WriteText(json, "[]\n");
  EXPECT_EQ(RunTool(kTorva, {"export", mec.string(), "-o", json.string()}).ExitCode, 0);
  EXPECT_NE(ReadText(json).find("Keeper"), std::string::npos);
}

TEST(TorvaExportImport, ControlCharactersOfANameAreEscapedAndComeBack) {
  TempFolder folder;
  auto odd = PlainRecord("Bell");
  const char name[] = "Bell\x7f\x81\x9d\x1b[31m";
  // The end of the array lies past the terminating zero, so the terminator is copied along with
  // the name.
  std::copy(std::begin(name), std::end(name), odd.MechName.Chars);
  const auto mec = folder / "odd.MEC", json = folder / "odd.json", dest = folder / "dest.MEC";
  WriteBytes(mec, FileOf(std::vector{odd}));
  ASSERT_EQ(RunTool(kTorva, {"export", mec.string(), "-o", json.string()}).ExitCode, 0);
  const std::string text = ReadText(json);
  EXPECT_NE(text.find(R"("MechName": "Bell\u007f\u0081\u009d\u001b[31m")"), std::string::npos) << text;
  // In UTF-8 the characters U+0080 to U+009F begin with the byte C2, so its absence shows that 81
  // and 9D were not written raw. This works because the exported text has no other character from
  // the C2 range, U+00A0 to U+00BF.
  for (const unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F && c != 0xC2)) << int(c);
  ASSERT_EQ(RunTool(kTorva, {"import", json.string(), dest.string()}).ExitCode, 0);
  EXPECT_EQ(ReadBytes(dest), ReadBytes(mec));
}

TEST(TorvaExportImport, AHandEditedFileImports) {
  TempFolder folder;
  const auto json = folder / "edited.json", dest = folder / "dest.MEC";
  ASSERT_EQ(RunTool(kTorva, {"export", Samples(), "Quarry Mule QM-3", "-o", json.string()}).ExitCode, 0);
  std::string text = ReadText(json);
  // Renamed, a laser less, one armour point moved from the front of each side torso to the back.
  const auto replace = [&text](const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // A failed assertion returns from the lambda and not from the test, so the later lines still
    // run. The check also keeps npos from reaching text.replace, which would throw.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  replace("\"Quarry Mule QM-3\"", "\"Quarry Mule QM-3b\"");
  // The fragment takes its trailing comma and newline with it, so the list stays valid JSON. It
  // must match the exporter's indentation exactly.
  replace("      {\"Item\": \"Medium Laser\", \"Location\": \"CT(R)\"},\n", "");
  // The sum stays the same, 11 + 3 = 14 and 10 + 4 = 14, so the edit does not change how much
  // armour the design carries.
  replace("\"RLTorso\": 11, \"RLTorsoRear\": 3", "\"RLTorso\": 10, \"RLTorsoRear\": 4");
  WriteText(json, text);
  const ToolRun run = RunTool(kTorva, {"import", json.string(), dest.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const ToolRun shown = RunTool(kTorva, {"show", "--json", dest.string(), "Quarry Mule QM-3b"});
  ASSERT_EQ(shown.ExitCode, 0) << shown.Err;
  const auto design = nlohmann::json::parse(shown.Out);
  // Nothing may be left at CT(R), since the removed laser was the one item the sample had there.
  // dump() without an indent writes no spaces, which is why the next search has none after the
  // colon.
  EXPECT_EQ(design.dump().find("CT(R)"), std::string::npos);
  EXPECT_NE(design.dump().find("\"RLTorsoRear\":4"), std::string::npos) << shown.Out;
}

// A fault anywhere, of the form, the rules or the JSON itself, is a clear message, never a crash, and
// writes nothing.
TEST(TorvaExportImport, AFaultAnywhereWritesNothing) {
  TempFolder folder;
  const auto json = folder / "in.json", dest = folder / "dest.MEC";
  WriteBytes(dest, FileOf(std::vector{PlainRecord("Keeper")}));
  const auto before = ReadBytes(dest);
  // A sound design placed in front of many of the faulty ones. It would be imported if designs
  // were written one by one, so it is what proves the refusal covers the whole file.
  const std::string good = R"({"MechName": "Fine", "MechType": "Clan Mech", "RulesLevel": "Level 2", "MechTonnage": 30, "WalkingMP": 4, "NumHeatSinks": 10})";
  struct Case {
    std::string Text;
    std::string Said;
  };
  // Said is a part of the message, not the whole of it. Columns count from 1: in the text that
  // opens with a bracket, a quote and a raw escape character, the escape is at column 3. The huge
  // numbers must be quoted back as typed, neither rounded nor wrapped: 18446744073709551615 is the
  // largest unsigned 64-bit value.
  for (const Case& c : {
           Case{"[" + good + ", {\"MechName\": \"Heavy\", \"MechType\": \"Clan Mech\", \"RulesLevel\": \"Level 2\", "
                             "\"MechTonnage\": 20, \"WalkingMP\": 1, \"NumHeatSinks\": 40}]",
                "design 2 \"Heavy\": MechTonnage: over its design tonnage by"},
           // Every fault of every design, and nothing of the sound ones written.
           Case{"[" + good + R"(, {"MechName": "A", "MechType": "Clan Mech", "RulesLevel": "Level 1", "MechTonnage": 30,
                "WalkingMP": 4, "NumHeatSinks": 10, "TSM": true, "Equipment": [{"Id": 400, "Location": "RA"}]}])",
                "design 2 \"A\": Equipment[1]: entry 1 holds the unknown equipment id 400"},
           Case{"[" + good + ",", "is not JSON: line 1, column "},
           Case{good, "the designs must be an array [...]"},
           Case{"[" + good + ", {\"MechName\": \"Typo\", \"MechTonage\": 30}]", "design 2 \"Typo\": MechTonage: is not a field"},
           // Bad input of every kind: a clear message, never a crash.
           Case{R"([{"MechTonnage": 1e999}])", "design 1: MechTonnage: must be a whole number, not 1e999"},
           Case{R"([{"MechName": "Big", "MechTonnage": 18446744073709551615}])",
                "design 1 \"Big\": MechTonnage: 18446744073709551615 is outside 10 to 100"},
           Case{R"([{"MechName": "Twice", "MechName": "Again"}])", "design 1 \"Twice\": MechName: is given twice"},
           Case{std::string(100000, '['), "is not JSON: line 1, column 66: the values nest deeper than 64 levels"},
           Case{"[" + good + ", " + std::string(100000, '[') + "]", "nest deeper than 64 levels"},
           Case{"", "the designs must be an array [...]"},
           Case{"[" + good + "] []", "is not JSON: line 1, column "},
           Case{"[" + good + " " + good + "]", "expected ',' or ']' between designs"},
           Case{"[\"\x1b[2J\"]", "is not JSON: line 1, column 3: a control character inside a text must be written as an escape"},
           Case{R"(["\u001b[2J"])", R"(design 1: a design is an object {...}, not "?[2J")"},
           Case{"[{\"Mech\xc2\x9bName\": 1, \"MechName\": \"\\u0007Bell\"}]", "design 1 \"?Bell\": Mech?Name: is not a field"},
       }) {
    WriteText(json, c.Text);
    // With --yes no question can hold the import back, so an unchanged target is due to the fault
    // alone.
    const ToolRun run = RunTool(kTorva, {"import", json.string(), dest.string(), "--yes"});
    // Some texts run to 100000 characters, so just the start is shown when a case fails.
    EXPECT_EQ(run.ExitCode, 2) << c.Text.substr(0, 200);
    EXPECT_NE(run.Err.find(c.Said), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("nothing was imported into"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(dest), before);
  }
  // Designs appended to the input itself or to a settings file would destroy it.
  WriteText(json, "[" + good + "]");
  const auto settings = folder / "TORVA.CFG";
  WriteBytes(settings, std::vector<std::uint8_t>(1024, 0));
  // The JSON file now holds a sound design, so the refusal can come only from the choice of
  // target. The first target is the input file itself.
  for (const auto& target : {json, settings}) {
    const auto kept = ReadBytes(target);
    const ToolRun run = RunTool(kTorva, {"import", json.string(), target.string()});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("will not import into " + target.string()), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(target), kept);
  }
  const ToolRun folderInput = RunTool(kTorva, {"import", folder.path().string(), dest.string()});
  EXPECT_EQ(folderInput.ExitCode, 2);
  EXPECT_NE(folderInput.Err.find("it is a folder"), std::string::npos) << folderInput.Err;
  const ToolRun missing = RunTool(kTorva, {"import", (folder / "none.json").string(), dest.string()});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_NE(missing.Err.find("No such file or directory"), std::string::npos) << missing.Err;
  EXPECT_EQ(ReadBytes(dest), before);
}

TEST(TorvaExportImport, SavingAsksBeforeOverwritingADesignOfTheSameName) {
  TempFolder folder;
  const auto json = folder / "in.json", dest = folder / "dest.MEC";
  ASSERT_EQ(RunTool(kTorva, {"export", Samples(), "Cinder Vole CV-3", "-o", json.string()}).ExitCode, 0);
  auto older = PlainRecord("Cinder Vole CV-3", 35);
  WriteBytes(dest, FileOf(std::vector{PlainRecord("First"), older}));
  const auto before = ReadBytes(dest);

  // The third argument is what the tool reads as its answer. Declining has its own exit code, 3,
  // apart from the 2 of a faulty file.
  const ToolRun no = RunTool(kTorva, {"import", json.string(), dest.string()}, "n\n");
  EXPECT_EQ(no.ExitCode, 3);
  // The question names the stored design it would replace.
  EXPECT_NE(no.Err.find("You are about to overwrite an existing mech.  Continue???"), std::string::npos) << no.Err;
  EXPECT_NE(no.Err.find("Cinder Vole CV-3"), std::string::npos) << no.Err;
  EXPECT_EQ(ReadBytes(dest), before);

  const ToolRun yes = RunTool(kTorva, {"import", json.string(), dest.string(), "--yes"});
  EXPECT_EQ(yes.ExitCode, 0) << yes.Err;
  // Two names, not three: the import took the place of the stored design of that name instead of
  // being added beside it.
  EXPECT_EQ(NamesIn(dest), (std::vector<std::string>{"First", "Cinder Vole CV-3"}));
  EXPECT_EQ(RunTool(kTorva, {"check", dest.string(), "Cinder Vole CV-3"}).Out, "Cinder Vole CV-3: legal\n");
}

TEST(TorvaExportImport, TheDocumentedExampleImports) {
  TempFolder folder;
  const std::string doc = ReadText(std::string(TORVA_SOURCE_DIR) + "/docs/design-json.md");
  // The opening fence with its newline is 8 characters long, so the JSON starts at start + 8. With
  // start 100 and end 150 the text begins at 108 and is 150 - 100 - 8 = 42 characters long.
  const auto start = doc.find("```json\n"), end = doc.find("```", start + 8);
  ASSERT_NE(start, std::string::npos);
  const auto json = folder / "example.json", dest = folder / "dest.MEC";
  WriteText(json, doc.substr(start + 8, end - start - 8));
  EXPECT_EQ(SchemaComplaint(json), "");
  const ToolRun run = RunTool(kTorva, {"import", json.string(), dest.string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // It is the sample of that name, as exported.
  const ToolRun sample = RunTool(kTorva, {"export", Samples(), "Quarry Mule QM-3"});
  // Parsed values are compared, so the document may differ from the export in spacing and in the
  // order of its fields.
  EXPECT_EQ(nlohmann::json::parse(sample.Out), nlohmann::json::parse(ReadText(json)));
}

}  // namespace
}  // namespace torva::testing
