// scripts/run.sh, run in a stand-in repository whose build steps do nothing and whose "forgebay"
// reports the folder it runs in and its arguments: Forgebay starts in the folder the user ran the
// script from, with the arguments as given, so it chooses its folders as a start from the menu or
// a shell does (tests/shell/start_place_test.cpp), and the script itself writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

void WriteScript(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/usr/bin/env bash\n" << text;
  fs::permissions(path, fs::perms::owner_all);
}

class RunScript : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(repo_ / "scripts");
    fs::copy_file(fs::path(TORVA_SOURCE_DIR) / "scripts" / "run.sh", repo_ / "scripts" / "run.sh");
    WriteScript(repo_ / "scripts" / "install-deps.sh", "exit 0\n");
    WriteScript(repo_ / "scripts" / "build.sh", "exit 0\n");
    WriteScript(repo_ / "build" / "apps" / "forgebay" / "forgebay",
                "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$RUN_REPORT\"\n");
    fs::create_directories(repo_ / "samples");
    std::ofstream(repo_ / "samples" / "TORVA.MEC") << "samples";
    fs::create_directories(caller_);
  }

  // Runs the script from the caller's folder; `environment` is given to env(1) before the command.
  int Run(const std::string& environment, const std::string& args = "") {
    const std::string command = "cd " + ShellQuoted(caller_.string()) + " && env " + environment + " RUN_REPORT=" +
                                ShellQuoted(report_.string()) + " bash " +
                                ShellQuoted((repo_ / "scripts" / "run.sh").string()) + " " + args + " >/dev/null 2>&1";
    return std::system(command.c_str());
  }
  std::string Report() const { return ReadText(report_); }
  std::string RepoFiles() const {
    std::string names;
    for (const auto& entry : fs::recursive_directory_iterator(repo_)) names += entry.path().string() + "\n";
    return names;
  }

  TempFolder scratch_;
  fs::path repo_ = scratch_ / "repo";
  fs::path caller_ = scratch_ / "work" / "here";
  fs::path report_ = scratch_ / "report";
};

TEST_F(RunScript, ForgebayStartsInTheCallersFolderWithTheArgumentsAsGiven) {
  const fs::path data = scratch_ / "xdg";
  const std::string before = RepoFiles();
  ASSERT_EQ(Run("XDG_DATA_HOME=" + ShellQuoted(data.string())), 0);
  EXPECT_EQ(Report(), caller_.string() + "\n");
  ASSERT_EQ(Run("XDG_DATA_HOME=" + ShellQuoted(data.string()), "'my mechs.MEC' /abs/other.MEC"), 0);
  EXPECT_EQ(Report(), caller_.string() + "\nmy mechs.MEC\n/abs/other.MEC\n");
  EXPECT_EQ(RepoFiles(), before);
  EXPECT_FALSE(fs::exists(data));
}

}  // namespace
}  // namespace torva::testing
