// Converting whole files in place: the prompt and answer, the rewrite, the files refused, and that
// a refused or failed conversion leaves the file exactly as it was and no temporary file behind.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "converter/file_conversion.h"
#include "scripted_console.h"

namespace torva {
namespace {

using namespace torva::testing;

// Runs Convert on real files in a temporary folder, with the answer fed in by a ScriptedConsole,
// then checks the returned result against the file's bytes and, in many tests, the printed text
// and the folder's listing. Old supplies a valid old record that FileOf turns into bytes; the
// refusal tests damage it, cut it short or replace it with current records. A record shrinks from
// 505 to 293 bytes when converted, so the size of a file already tells much about its layout.
MECH_INFO_STRUCT_1 Old(const char* name) {
  MECH_INFO_STRUCT_1 r;
  r.MechName = name;
  r.MechTonnage = 40;
  r.WalkingMP = 5;
  r.NumHeatSinks = 10;
  r.MechFlags = 0x001C;
  r.IE.EIL[0] = {12, "RT(R)"};
  return r;
}

TEST(FileConversion, TwoOldRecordsBecomeTwoCurrentOnes) {
  TempFolder folder;
  const auto path = folder / "OLD.MEC";
  WriteBytes(path, FileOf(std::vector{Old("One"), Old("Two")}));
  ::chmod(path.c_str(), 0640);
  ScriptedConsole console("Y");
  EXPECT_EQ(Convert(path, console), ConversionResult::Converted);
  EXPECT_EQ(console.Output(), Prompt(path.string()));
  const auto bytes = ReadBytes(path);
  // This must be an ASSERT: the indexing and the fixed-size subspan below need all 586 bytes (2 ×
  // 293) to exist.
  ASSERT_EQ(bytes.size(), 586u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[293], 3);
  const auto second = DecodeRecord3(std::span(bytes).subspan<293, 293>());
  EXPECT_EQ(second.MechName.view(), "Two");
  // The old flags 0x001C gain a copy of their three actuator bits seven places higher: 0x001C << 7
  // is 0x0E00, which together give 0x0E1C.
  EXPECT_EQ(second.MechFlags, 0x0E1C);
  EXPECT_EQ(second.IE.EIL[0].Location, 8);
  // A single name in the listing shows that the temporary file is gone after a success as well.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"OLD.MEC"});
  struct stat st{};
  ::stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the converted file keeps its permissions
}

TEST(FileConversion, AnyAnswerButYLeavesTheFileUntouched) {
  TempFolder folder;
  const auto path = folder / "OLD.MEC";
  const auto original = FileOf(std::vector{Old("One")});
  // The empty script makes ReadKey return -1, so a console with no more input counts as a refusal,
  // not as consent.
  for (const char* keys : {"N", "n", "\n", "q", ""}) {
    WriteBytes(path, original);
    ScriptedConsole console(keys);
    EXPECT_EQ(Convert(path, console), ConversionResult::Declined) << keys;
    EXPECT_EQ(console.Output(), Prompt(path.string()));
    EXPECT_EQ(ReadBytes(path), original);
  }
  // The last declined round left the original bytes in place, so this conversion starts from a
  // valid old file and shows that a lower-case y is accepted too.
  ScriptedConsole lower("y");
  EXPECT_EQ(Convert(path, lower), ConversionResult::Converted);
}

TEST(FileConversion, FileAlreadyInTheNewLayoutIsRefusedAndUnchanged) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      // Two current records make 586 bytes: byte 501 lies inside the second record's equipment list.
      {"two current records", FileOf(std::vector{PlainRecord("Ashfall"), PlainRecord("Quarry Mule")})},
      // Shorter than one old record: nothing to convert, and rewriting would empty the file.
      {"one current record", FileOf(std::vector{PlainRecord("Ashfall")})},
      {"a few stray bytes", {'a', 'b', 'c'}},
      {"one byte short of an old record", std::vector<std::uint8_t>(504, 1)},
  };
  // A fresh folder for each case keeps the listing down to one file, so a leftover from one case
  // cannot show up in another.
  for (const Case& c : cases) {
    TempFolder folder;
    const auto path = folder / "NEW.MEC";
    WriteBytes(path, c.bytes);
    ScriptedConsole console("Y");
    EXPECT_EQ(Convert(path, console), ConversionResult::WrongType) << c.what;
    EXPECT_EQ(console.Output(), Prompt(path.string()) + "This converter will not work on this file type!!!\n")
        << c.what;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"NEW.MEC"}) << c.what;
  }
}

TEST(FileConversion, ForeignRecordLaterInTheFileDiscardsTheWholeConversion) {
  TempFolder folder;
  const auto path = folder / "MIXED.MEC";
  auto bad = Old("Bad");
  // The first record is convertible, so the refusal can only come after it. Nothing converted up
  // to that point may reach the original file.
  bad.Marker = 2;
  const auto original = FileOf(std::vector{Old("Good"), bad});
  WriteBytes(path, original);
  ScriptedConsole console("Y");
  EXPECT_EQ(Convert(path, console), ConversionResult::WrongType);
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"MIXED.MEC"});
}

TEST(FileConversion, AnEmptyFileIsConvertedToAnEmptyFile) {
  TempFolder folder;
  const auto empty = folder / "EMPTY.MEC";
  // Zero bytes is a whole run of zero old records, so it succeeds, whereas the three stray bytes
  // in the refusal test do not.
  WriteBytes(empty, {});
  ScriptedConsole console("Y");
  EXPECT_EQ(Convert(empty, console), ConversionResult::Converted);
  EXPECT_TRUE(ReadBytes(empty).empty());
}

TEST(FileConversion, AFileThatIsNotAWholeRunOfOldRecordsIsLeftAsItIs) {
  // Two current designs make 586 bytes; byte 501 is the location of the second one's 33rd item,
  // in the right arm (location 1).
  auto second = PlainRecord("Quarry Mule");
  // Items 0 to 32 fill the list far enough for byte 501 of the file, which is byte 208 of the
  // second record, to hold a location.
  for (int i = 0; i < 33; ++i) second.IE.Insert(4, "RA");
  const auto current = FileOf(std::vector{PlainRecord("Ashfall", 100), second});
  // Guards the test data itself: if the layout moved, the case would no longer put a 1 at this
  // byte and would test something else.
  ASSERT_EQ(current[501], 1);
  auto tail = FileOf(std::vector{Old("One")});
  // Gives 505 + 504 = 1009 bytes, so a complete record is followed by a remainder that must not be
  // dropped silently.
  tail.resize(tail.size() + 504, 1);  // one byte short of a second record
  auto unterminated = Old("Long");
  // Every character is overwritten, leaving no NUL. ConvertRecord on its own copes with such a
  // text, but converting a file must refuse it.
  std::fill(std::begin(unterminated.MechName.Chars), std::end(unterminated.MechName.Chars), 'L');
  auto badLocation = Old("Odd");
  badLocation.IE.EIL[0].EquipmentTableIndex = 4;
  std::fill(std::begin(badLocation.IE.EIL[0].Location.Chars), std::end(badLocation.IE.EIL[0].Location.Chars), 'R');
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"two current records", current},
      {"a trailing remainder", tail},
      {"a name without its end", FileOf(std::vector{Old("One"), unterminated})},
      {"a location without its end", FileOf(std::vector{badLocation})},
  };
  for (const auto& [what, bytes] : cases) {
    TempFolder folder;
    const auto path = folder / "MECHS.MEC";
    WriteBytes(path, bytes);
    ScriptedConsole console("Y");
    EXPECT_EQ(Convert(path, console), ConversionResult::WrongType) << what;
    EXPECT_EQ(console.Output(), Prompt(path.string()) + "This converter will not work on this file type!!!\n") << what;
    EXPECT_EQ(ReadBytes(path), bytes) << what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"MECHS.MEC"}) << what;
  }
}

TEST(FileConversion, MissingOrUnopenableFileIsReported) {
  TempFolder folder;
  // Both calls share this console and take one key each; with a single Y the second would read -1
  // and be declined before trying to open anything.
  ScriptedConsole console("YY");
  EXPECT_EQ(Convert(folder / "NONE.MEC", console), ConversionResult::OpenFailed);
  // Output accumulates over calls, so it is compared before the second Convert adds its own
  // prompt.
  EXPECT_EQ(console.Output(), Prompt((folder / "NONE.MEC").string()) + "Could not open mech file.\n");
  std::filesystem::create_directory(folder / "DIR.MEC");
  EXPECT_EQ(Convert(folder / "DIR.MEC", console), ConversionResult::OpenFailed);
  // The listing also shows that the failed attempt on NONE.MEC did not create it.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"DIR.MEC"});
}

TEST(FileConversion, ReadOnlyFileIsNotConverted) {
  TempFolder folder;
  const auto path = folder / "RO.MEC";
  const auto original = FileOf(std::vector{Old("One")});
  WriteBytes(path, original);
  // Where writing cannot be blocked, the conversion would simply succeed, so the test is skipped
  // instead of failing.
  if (!ProtectFromWriting(path)) GTEST_SKIP() << "no way to protect a file here";
  ScriptedConsole console("Y");
  EXPECT_EQ(Convert(path, console), ConversionResult::OpenFailed);
  EXPECT_EQ(ReadBytes(path), original);
}

TEST(FileConversion, FolderThatTakesNoTemporaryFileLeavesTheFileAsItWas) {
  TempFolder folder;
  const auto path = folder / "OLD.MEC";
  const auto original = FileOf(std::vector{Old("One")});
  WriteBytes(path, original);
  // The folder is protected only after the file has been written into it, since creating the file
  // needs a writable folder.
  if (!ProtectFromWriting(folder.path())) GTEST_SKIP() << "no way to protect a folder here";
  ScriptedConsole console("Y");
  EXPECT_EQ(Convert(path, console), ConversionResult::OpenFailed);
  EXPECT_EQ(console.Output(), Prompt(path.string()) + "Could not open mech file.\n");
  // Access is restored before the contents are examined. The checks above are EXPECTs, so a
  // mismatch there still lets the test get here and lift the protection.
  TempFolder::Unprotect(folder.path());
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"OLD.MEC"});
}

}  // namespace
}  // namespace torva
