// Where Forgebay runs and keeps TORVA.CFG: the menu's start (no file, a folder without TORVA.MEC)
// uses the user's data and config folders, seeded once from the samples; a file named or a
// TORVA.MEC in the start folder keeps everything where it started, never in the home folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

#include "../support/scoped_variable.h"
#include "../support/temp_folder.h"
#include "platform/user_folders.h"
#include "shell/start_place.h"

namespace torva {
namespace {

using testing::ReadBytes;
using testing::ScopedVariable;
using testing::TempFolder;
using testing::WriteBytes;

// Checks which folders the program works in and keeps its settings in, using real folders and
// environment variables. The fixture builds a throwaway home with a work folder and a three-byte
// samples file, points HOME at it and gives the two XDG variables no value, so that the default
// folders fall inside the temporary root. Tests then lay further ScopedVariables over these and
// compare the two folders of ChooseStartPlace with what they expect, on disk too where seeding
// matters.
class StartPlaceTest : public ::testing::Test {
 protected:
  StartPlaceTest() {
    std::filesystem::create_directories(home_ / "work");
    WriteBytes(samples_, {1, 2, 3});
  }

  // Must stay first: members are initialised in order of declaration, and the paths and HOME below
  // are built from it.
  TempFolder root_;
  std::filesystem::path home_ = root_ / "home";
  std::filesystem::path samples_ = root_ / "TORVA-samples.MEC";
  ScopedVariable homeVariable_{"HOME", home_.string()};
  ScopedVariable dataVariable_{"XDG_DATA_HOME", std::nullopt};
  ScopedVariable configVariable_{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_F(StartPlaceTest, UserFoldersFollowTheVariablesAndIgnoreRelativeOnes) {
  EXPECT_EQ(UserDataFolder(), home_ / ".local/share/torva");
  EXPECT_EQ(UserConfigFolder(), home_ / ".config/torva");
  ScopedVariable data("XDG_DATA_HOME", "/srv/data");
  ScopedVariable config("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(UserDataFolder(), "/srv/data/torva");
  EXPECT_EQ(UserConfigFolder(), home_ / ".config/torva");
  // The relative XDG_CONFIG_HOME is still in force, so with HOME empty too no base is left and the
  // result is an empty path.
  ScopedVariable noHome("HOME", "");
  EXPECT_EQ(UserConfigFolder(), std::filesystem::path());
}

TEST_F(StartPlaceTest, MenuStartSeedsTheDataFolderOnceAndKeepsSettingsInConfig) {
  const StartPlace first = ChooseStartPlace({}, home_, samples_);
  EXPECT_EQ(first.WorkFolder, home_ / ".local/share/torva");
  EXPECT_EQ(first.SettingsFolder, home_ / ".config/torva");
  EXPECT_EQ(ReadBytes(first.WorkFolder / "TORVA.MEC"), (std::vector<std::uint8_t>{1, 2, 3}));
  struct stat info{};
  ASSERT_EQ(::stat(first.WorkFolder.c_str(), &info), 0);
  // The mask drops the file type bits; 0700 gives access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // The user's own designs are never overwritten by a later start.
  WriteBytes(first.WorkFolder / "TORVA.MEC", {9});
  // An empty name counts as no file named, and another start folder leads to the same data folder.
  const StartPlace second = ChooseStartPlace({""}, home_ / "work", samples_);
  EXPECT_EQ(second.WorkFolder, first.WorkFolder);
  EXPECT_EQ(ReadBytes(first.WorkFolder / "TORVA.MEC"), (std::vector<std::uint8_t>{9}));
  // Nothing but the two dot folders in the home folder.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(home_)) names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".config", ".local", "work"}));
}

TEST_F(StartPlaceTest, TheVariablesNameTheFolders) {
  ScopedVariable data("XDG_DATA_HOME", (root_ / "xdata").string());
  ScopedVariable config("XDG_CONFIG_HOME", (root_ / "xconfig").string());
  const StartPlace place = ChooseStartPlace({}, home_ / "work", samples_);
  EXPECT_EQ(place.WorkFolder, root_ / "xdata/torva");
  EXPECT_EQ(place.SettingsFolder, root_ / "xconfig/torva");
  EXPECT_TRUE(std::filesystem::exists(root_ / "xdata/torva/TORVA.MEC"));
}

TEST_F(StartPlaceTest, AFileNamedOrAMechFileHereKeepsTheStartFolder) {
  const std::filesystem::path work = home_ / "work";
  const StartPlace named = ChooseStartPlace({"OTHER.MEC"}, work, samples_);
  EXPECT_EQ(named.WorkFolder, work);
  EXPECT_EQ(named.SettingsFolder, work);

  // An empty file will do: its presence decides, not its content.
  WriteBytes(work / "TORVA.MEC", {});
  const StartPlace here = ChooseStartPlace({}, work, samples_);
  EXPECT_EQ(here.WorkFolder, work);
  EXPECT_EQ(here.SettingsFolder, work);
  EXPECT_FALSE(std::filesystem::exists(home_ / ".local"));
}

TEST_F(StartPlaceTest, StartedInTheHomeFolderTheSettingsGoToConfig) {
  // The named file keeps the work in the home folder, but the settings go to .config instead of
  // landing beside it.
  const StartPlace named = ChooseStartPlace({"OTHER.MEC"}, home_, samples_);
  EXPECT_EQ(named.WorkFolder, home_);
  EXPECT_EQ(named.SettingsFolder, home_ / ".config/torva");
}

TEST_F(StartPlaceTest, AnUnmakeableDataFolderLeavesTheStartFolderAndNoSeed) {
  // A plain file where a folder is needed makes the creation fail for root as well, which
  // permission bits would not.
  WriteBytes(root_ / "blocker", {});
  ScopedVariable data("XDG_DATA_HOME", (root_ / "blocker").string());
  const StartPlace place = ChooseStartPlace({}, home_ / "work", samples_);
  EXPECT_EQ(place.WorkFolder, home_ / "work");
  EXPECT_EQ(place.SettingsFolder, home_ / ".config/torva");
}

TEST(SeedFile, NeverReplacesAFileAndLeavesNoCopyBehind) {
  TempFolder folder;
  WriteBytes(folder / "samples", {1});
  WriteBytes(folder / "TORVA.MEC", {2});
  EXPECT_FALSE(SeedFile(folder / "samples", folder / "TORVA.MEC"));
  EXPECT_EQ(ReadBytes(folder / "TORVA.MEC"), (std::vector<std::uint8_t>{2}));
  EXPECT_FALSE(SeedFile(folder / "missing", folder / "NEW.MEC"));
  // The exact list shows that the failed calls left neither NEW.MEC nor a partial copy.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"TORVA.MEC", "samples"}));
}

}  // namespace
}  // namespace torva
