// The converter as a program: its format and banner texts, the arguments and patterns it walks,
// and the prompt asked once per file found.

#include <gtest/gtest.h>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "converter/converter_program.h"
#include "converter/wildcard_search.h"
#include "scripted_console.h"

namespace torva {
namespace {

using namespace torva::testing;

// Runs the converter inside the test process, with a scripted console that supplies the key
// presses and collects the output. Tests put old-layout files in a temporary folder, pass paths or
// patterns through this helper, and compare the output with the exact prompts expected. The string
// views point into args, which is taken by value and so outlives the call. The last test checks
// the pattern matching alone, without files or console.
int RunWith(std::vector<std::string> args, ScriptedConsole& console) {
  std::vector<std::string_view> views(args.begin(), args.end());
  return RunConverter(views, console);
}

// Only the opening of the banner, to be compared as a prefix.
const char* kBannerStart =
    "This program will convert Mech Files for version 1.0 or\n"
    "version 2.0 to files compatible with version 2.1 of\n";

TEST(ConverterProgram, NoArgumentPrintsOnlyTheFormat) {
  ScriptedConsole console;
  EXPECT_EQ(RunWith({}, console), 0);
  EXPECT_EQ(console.Output(), "Format of program is:\n\n TORVAFIX filename.mec\n");
}

TEST(ConverterProgram, QuestionMarkPrintsOnlyTheBannerEvenWithMoreArguments) {
  TempFolder folder;
  WriteBytes(folder / "A.MEC", FileOf(std::vector<MECH_INFO_STRUCT_1>{{}}));
  // A Y is ready, so a converter that did go on to ask would use it up and show in the count of
  // keys read.
  ScriptedConsole console("Y");
  EXPECT_EQ(RunWith({"/?", (folder / "A.MEC").string()}, console), 0);
  EXPECT_EQ(console.Output().rfind(kBannerStart, 0), 0u);
  EXPECT_EQ(console.Output().find("Do you wish"), std::string::npos);
  EXPECT_EQ(console.KeysRead(), 0);
}

TEST(ConverterProgram, PatternAsksOncePerMatchingFileInNameOrder) {
  TempFolder folder;
  const auto old = FileOf(std::vector<MECH_INFO_STRUCT_1>{{}});
  // Three of these match whatever their case. The text file, the hidden file and the folder D.MEC
  // made below must get no prompt, and byte order puts b.mec after both capitals.
  for (const char* name : {"b.mec", "A.MEC", "C.Mec", "notes.txt", ".hidden.MEC"}) WriteBytes(folder / name, old);
  std::filesystem::create_directory(folder / "D.MEC");
  ScriptedConsole console("NNNN");
  EXPECT_EQ(RunWith({(folder / "*.MEC").string()}, console), 0);
  EXPECT_EQ(console.Output(), Prompt((folder / "A.MEC").string()) + Prompt((folder / "C.Mec").string()) +
                                  Prompt((folder / "b.mec").string()));
}

TEST(ConverterProgram, EveryArgumentIsConvertedWithItsOwnPrompt) {
  TempFolder folder;
  const auto old = FileOf(std::vector<MECH_INFO_STRUCT_1>{{}, {}});
  WriteBytes(folder / "ONE.MEC", old);
  WriteBytes(folder / "TWO.MEC", old);
  ScriptedConsole console("yY");
  RunWith({(folder / "ONE.MEC").string(), (folder / "TWO.MEC").string()}, console);
  EXPECT_EQ(console.Output(), Prompt((folder / "ONE.MEC").string()) + Prompt((folder / "TWO.MEC").string()));
  // Two records of 293 bytes each in the new layout make 586.
  EXPECT_EQ(ReadBytes(folder / "ONE.MEC").size(), 586u);
  EXPECT_EQ(ReadBytes(folder / "TWO.MEC").size(), 586u);
}

TEST(ConverterProgram, ArgumentMatchingNothingIsReported) {
  TempFolder folder;
  ScriptedConsole console;
  RunWith({(folder / "*.MEC").string(), (folder / "GONE.MEC").string()}, console);
  EXPECT_EQ(console.Output(), "No mech file matches " + (folder / "*.MEC").string() + ".\n" +
                                  "No mech file matches " + (folder / "GONE.MEC").string() + ".\n");
}

TEST(WildcardMatching, DosStylePatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The less obvious rules: case is ignored, "*.*" and "TORVA.*" also match a name without a dot,
  // "?" needs exactly one character, so "A?B" fails on "AB", and the pattern must reach the end of
  // the name, so "A.MEC.BAK" is no "*.MEC".
  const Case cases[] = {
      {"TORVA.MEC", "*.MEC", true},   {"torva.mec", "*.MEC", true},  {"TORVA.MEC", "T?RVA.*", true},
      {"TORVA", "*.*", true},         {"TORVA", "TORVA.*", true},    {"TORVA.MEC", "*.CFG", false},
      {"A.MEC.BAK", "*.MEC", false},  {"AB", "A?B", false},          {"ABC", "A*C*", true},
      {"X", "*", true},               {"MECHS.MEC", "M*S.MEC", true}, {"MECHS.MEC", "M*X.MEC", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace torva
