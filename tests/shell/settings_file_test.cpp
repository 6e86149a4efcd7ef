// The settings file TORVA.CFG: what a run starts with for every kind of file it finds, and what it
// leaves behind at its end.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include <sys/stat.h>

#include "../support/temp_folder.h"
#include "shell/settings.h"

namespace torva {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The file a run with untouched settings writes. Bytes 0 and 1 are heat-sink placement and colour
// scheme, 2 the version, 3 to 5 the sort keys, 6 and 7 the edit and equipment window sizes; the
// rest is zero.
std::vector<std::uint8_t> DefaultFile() {
  std::vector<std::uint8_t> bytes(1024, 0);
  const std::uint8_t head[] = {0, 0, 1, 1, 0, 0, 8, 8};
  std::copy(std::begin(head), std::end(head), bytes.begin());
  return bytes;
}

// Fills the bytes after head with a pattern, so lost, zeroed or shifted reserved bytes show up:
// byte 8 is 8 * 7 + 3 = 59, byte 9 is 66, and byte 37 wraps from 262 to 6. The head must not be
// longer than size, as the copy does not check it.
std::vector<std::uint8_t> FileWith(std::initializer_list<std::uint8_t> head, std::size_t size = 1024) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

// The settings a run starts with from a file of these bytes.
Settings FilledFrom(const TempFolder& folder, const std::vector<std::uint8_t>& bytes) {
  // The file has to be there before Fill(), which also fixes the path that a later Store() on the
  // returned settings writes to.
  WriteBytes(folder / "TORVA.CFG", bytes);
  Settings settings;
  settings.Fill(folder.path());
  return settings;
}

TEST(SettingsFile, MissingFileGivesDefaultsAndWritesThemAtExit) {
  TempFolder folder;
  Settings settings;
  // Fill() hands back the sort keys to start with; the other settings are read from the object.
  EXPECT_EQ(settings.Fill(folder.path()), (SortKeys{1, 0, 0}));
  EXPECT_EQ(settings.HeatSinkPlacement(), 0);
  EXPECT_EQ(settings.ColorScheme(), 0);
  EXPECT_EQ(settings.EditWindowSize(), 8);
  EXPECT_EQ(settings.EquipmentWindowSize(), 8);
  EXPECT_TRUE(settings.SaveSettingsOnExit());
  EXPECT_EQ(settings.Path(), folder / "TORVA.CFG");

  // Store() returns nothing when all went well and a message when it failed.
  EXPECT_EQ(settings.Store(), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "TORVA.CFG"), DefaultFile());
  // The settings file must be the only thing in the folder, so no helper file may be left from the
  // writing.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"TORVA.CFG"});
}

TEST(SettingsFile, ShortFileIsDeletedAtStart) {
  TempFolder folder;
  // One byte short of 1024. Every setting in it differs from its default, so anything taken over
  // from the file would show.
  WriteBytes(folder / "TORVA.CFG", FileWith({1, 1, 1, 2, 0, 0, 9, 9}, 1023));
  Settings settings;
  EXPECT_EQ(settings.Fill(folder.path()), (SortKeys{1, 0, 0}));
  // The file is already gone after Fill(), before anything has been stored.
  EXPECT_FALSE(std::filesystem::exists(folder / "TORVA.CFG"));
  EXPECT_EQ(settings.Bytes()[0], 0);
  ASSERT_EQ(settings.Store(), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "TORVA.CFG"), DefaultFile());
}

TEST(SettingsFile, LongFileIsReadFromItsStartAndWrittenBackAt1024Bytes) {
  TempFolder folder;
  // The first eight bytes are all valid, so nothing is mended and the 1024 bytes written must
  // equal the start of the original.
  const auto original = FileWith({1, 1, 1, 2, 0, 0, 9, 10}, 1500);
  WriteBytes(folder / "TORVA.CFG", original);
  Settings settings;
  EXPECT_EQ(settings.Fill(folder.path()), (SortKeys{2, 0, 0}));
  EXPECT_EQ(settings.HeatSinkPlacement(), 1);
  EXPECT_EQ(settings.ColorScheme(), 1);
  EXPECT_EQ(settings.EditWindowSize(), 9);
  EXPECT_EQ(settings.EquipmentWindowSize(), 10);
  ASSERT_EQ(settings.Store(), std::nullopt);
  const auto written = ReadBytes(folder / "TORVA.CFG");
  ASSERT_EQ(written.size(), 1024u);
  // The reserved bytes come back exactly as they were read.
  EXPECT_TRUE(std::equal(written.begin(), written.end(), original.begin()));
}

// One kind of damaged or unusual file: head is its first eight bytes, keys what Fill() must
// return, and headAfter what those eight bytes must be in memory afterwards.
struct MendCase {
  const char* what;
  std::vector<std::uint8_t> head;
  SortKeys keys;
  std::vector<std::uint8_t> headAfter;
};

// A case is shown by its description, not by its bytes.
void PrintTo(const MendCase& c, std::ostream* out) { *out << c.what; }

class SettingsMending : public ::testing::TestWithParam<MendCase> {};

TEST_P(SettingsMending, StartsWithMendedValuesAndKeepsTheRest) {
  const MendCase& c = GetParam();
  TempFolder folder;
  // The pattern is laid down first and the head copied over it, because FileWith() takes an
  // initializer list and the case holds a vector.
  auto bytes = FileWith({});
  std::copy(c.head.begin(), c.head.end(), bytes.begin());
  WriteBytes(folder / "TORVA.CFG", bytes);
  Settings settings;
  EXPECT_EQ(settings.Fill(folder.path()), c.keys) << c.what;
  // Only the head may differ from the file; from byte 8 on the original bytes are expected. The
  // check is on the bytes in memory, as Store() is not called here.
  auto expected = bytes;
  std::copy(c.headAfter.begin(), c.headAfter.end(), expected.begin());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), settings.Bytes().begin())) << c.what;
}

// Sort keys are signed but stored in one byte: -2 becomes 254 and -128 becomes 128.
constexpr std::uint8_t Key(int k) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(k)); }

// Mending works on single values. A version of 2 resets the keys 2, 3, 1 to 1, 0, 0 but keeps
// placement, colours and sizes. With the right version a bad key becomes 0 in its place, so -4,
// -128, 3 gives 0, 0, 3 and the last key does not move up. Of the sizes 20 and 4, one is too large
// and one too small, and both become 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsMending,
    ::testing::Values(
        MendCase{"foreign version resets the keys only", {1, 1, 2, 2, 3, 1, 9, 9}, {1, 0, 0},
                 {1, 1, 1, 1, 0, 0, 9, 9}},
        MendCase{"a key beyond 3 becomes none", {0, 0, 1, Key(-2), 7, 0, 8, 8}, {-2, 0, 0},
                 {0, 0, 1, Key(-2), 0, 0, 8, 8}},
        MendCase{"keys of -4 and -128 become none", {0, 0, 1, Key(-4), Key(-128), 3, 8, 8},
                 {0, 0, 3}, {0, 0, 1, 0, 0, 3, 8, 8}},
        MendCase{"window sizes outside 5 to 16 become 8", {0, 0, 1, 1, 0, 0, 20, 4}, {1, 0, 0},
                 {0, 0, 1, 1, 0, 0, 8, 8}},
        MendCase{"sizes 5 and 16 stay", {0, 0, 1, 1, 0, 0, 5, 16}, {1, 0, 0},
                 {0, 0, 1, 1, 0, 0, 5, 16}},
        MendCase{"a foreign version's sizes are mended too", {0, 1, 0, Key(-1), 9, 2, 0, 255}, {1, 0, 0},
                 {0, 1, 1, 1, 0, 0, 8, 8}}),
    // Each case is named after its description, in CamelCase, so the names are the same in every build.
    [](const ::testing::TestParamInfo<MendCase>& mendCase) {
      // GoogleTest wants parameter names that are unique and free of spaces and punctuation. "a
      // key beyond 3 becomes none" turns into AKeyBeyond3BecomesNone; minus signs drop out, so -4
      // and -128 leave just 4 and 128.
      std::string name;
      bool wordStart = true;
      for (const char* c = mendCase.param.what; *c != '\0'; ++c) {
        // std::isalnum and std::toupper are undefined for negative values, which a plain char may
        // hold.
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch == '\'') continue;  // "version's" is one word
        if (!std::isalnum(ch)) {
          wordStart = true;
          continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
        wordStart = false;
      }
      return name;
    });

TEST(SettingsFile, SaveOnExitOffLeavesTheFileAsItWas) {
  TempFolder folder;
  const auto original = FileWith({0, 0, 1, 1, 0, 0, 8, 8});
  Settings settings = FilledFrom(folder, original);
  // Makes the settings differ from the file, so that a write would be noticed.
  settings.SetColorScheme(1);
  // The toggle returns the new state: off here, on again at the end of the test.
  EXPECT_FALSE(settings.ToggleSaveOnExit());
  // Leaving out the write on request does not count as a failure.
  EXPECT_EQ(settings.Store(), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "TORVA.CFG"), original);
  EXPECT_TRUE(settings.ToggleSaveOnExit());
}

TEST(SettingsFile, PermanentSortKeysReachTheFile) {
  TempFolder folder;
  Settings settings;
  settings.Fill(folder.path());
  settings.StoreSortKeys({-2, 1, 0});
  ASSERT_EQ(settings.Store(), std::nullopt);
  const auto written = ReadBytes(folder / "TORVA.CFG");
  // The key -2 as a byte. A negative key must survive the trip through an unsigned byte.
  EXPECT_EQ(written[3], 0xFE);
  EXPECT_EQ(written[4], 1);
  EXPECT_EQ(written[5], 0);
}

TEST(SettingsFile, FolderUnderTheSettingsNameIsNeitherReadNorDeleted) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "TORVA.CFG");
  Settings settings;
  EXPECT_EQ(settings.Fill(folder.path()), (SortKeys{1, 0, 0}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "TORVA.CFG"));
  // Reading passes over the folder without a word, but storing cannot, and has to report it.
  const auto failure = settings.Store();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("Could not save the settings to"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "TORVA.CFG"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"TORVA.CFG"});
}

TEST(SettingsFile, UnwritableFolderReportsFailure) {
  // /proc takes no new files, not even from root.
  Settings settings;
  // Fill() finds no settings file there and goes on with the defaults; the trouble shows only in
  // Store(), whose message must name the full path.
  settings.Fill("/proc");
  const auto failure = settings.Store();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("/proc/TORVA.CFG"), std::string::npos);
}

TEST(SettingsFile, UnwritableFileAndFolderLoseNothing) {
  TempFolder folder;
  const auto original = FileWith({0, 0, 1, 1, 0, 0, 8, 8});
  Settings settings = FilledFrom(folder, original);
  settings.SetColorScheme(1);
  // Protection comes after the file has been written and read. Both are protected, so the file can
  // neither be written in place nor replaced by a new one.
  if (!testing::ProtectFromWriting(folder / "TORVA.CFG") || !testing::ProtectFromWriting(folder.path()))
    GTEST_SKIP() << "no way to protect a file here";
  // With no way left to write, the old file must survive unchanged and nothing half-written may
  // lie beside it.
  EXPECT_TRUE(settings.Store().has_value());
  TempFolder::Unprotect(folder.path());
  EXPECT_EQ(ReadBytes(folder / "TORVA.CFG"), original);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"TORVA.CFG"});
}

TEST(SettingsFile, UnwritableFolderStillUpdatesAWritableFile) {
  TempFolder folder;
  Settings settings = FilledFrom(folder, DefaultFile());
  settings.SetHeatSinkPlacement(1);
  // The folder takes no new files, but the file in it can still be written. Store() must therefore
  // succeed even where it cannot create another file next to the old one.
  if (!testing::ProtectFromWriting(folder.path())) GTEST_SKIP() << "no way to protect a folder here";
  EXPECT_EQ(settings.Store(), std::nullopt);
  TempFolder::Unprotect(folder.path());
  EXPECT_EQ(ReadBytes(folder / "TORVA.CFG")[0], 1);
}

}  // namespace
}  // namespace torva
