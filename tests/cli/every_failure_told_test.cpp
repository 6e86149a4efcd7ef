// The tools tell every failure in words and with its exit code, never by aborting; and no
// control character of a text read from a file (a name, an item, a key, a file name) reaches the
// terminal.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva {
namespace {

using namespace torva::testing;
namespace fs = std::filesystem;

// These tests bring about failures that are hard to reach in ordinary use: a full output device, a
// working folder that no longer exists, a link that leads to itself, and names with control
// characters. Cases that need a redirection or a change of folder go through a shell with
// RunShell, and the others through RunTool. Both hand back a ToolRun, whose exit code and texts
// are then checked. HasControlCharacter judges whether a text is fit for a terminal.
const std::string kTorva = "apps/torva/torva";
const std::string kTorvafix = "apps/torvafix/torvafix";

// Runs a shell command line and gives its exit code and standard error.
ToolRun RunShell(const std::string& line, const TempFolder& scratch) {
  const auto err = scratch / "stderr";
  // The redirection is added at the end, so in a line joined with && it applies to the last
  // command, which has to be the tool under test. Standard output is the caller's to redirect, and
  // run.Out stays empty.
  const int status = std::system((line + " 2>" + ShellQuoted(err.string())).c_str());
  ToolRun run;
  // -1 matches no exit code a test expects, so a shell that ended in some other way than by
  // exiting fails the check.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Err = ReadText(err);
  return run;
}

bool HasControlCharacter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed: the byte C3 would then be -61, below 0x20, and accented letters in
    // UTF-8 would count as control characters.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') continue;
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

class EveryFailureTold : public ::testing::Test {
 protected:
  std::string Tool(const std::string& tool) const { return ShellQuoted(std::string(TORVA_BINARY_DIR) + "/" + tool); }
  TempFolder folder_;
};

TEST_F(EveryFailureTold, OutputThatCannotBeWrittenIsAFailure) {
  const auto file = folder_ / "MECHS.MEC";
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll", 100), PlainRecord("Wash", 20)}));
  const std::string mech = ShellQuoted(file.string());
  for (const std::string& args : {"list " + mech, "list --json " + mech, "sort " + mech, "show " + mech + " Atoll",
                                  "show --json " + mech + " Atoll", "check " + mech, "check --json " + mech}) {
    // On Linux a write to /dev/full fails as if the disk had no space left.
    const ToolRun run = RunShell(Tool(kTorva) + " " + args + " >/dev/full", folder_);
    // For check, 4 is also the code for a design that is not legal, so the exact error text below
    // is needed to tell the two apart.
    EXPECT_EQ(run.ExitCode, 4) << args;
    // The reason is told where the system still knows it when the output is flushed.
    EXPECT_TRUE(run.Err == "torva: could not write the output\n" ||
                run.Err == "torva: could not write the output: No space left on device\n")
        << args << ": " << run.Err;
  }
}

TEST_F(EveryFailureTold, SortInAWorkingFolderThatIsGoneUsesTheDefaultOrder) {
  const auto file = folder_ / "MECHS.MEC";
  WriteBytes(file, FileOf(std::vector{PlainRecord("Wash", 20), PlainRecord("Atoll", 100)}));
  const auto gone = folder_ / "gone";
  fs::create_directory(gone);
  // The shell steps into the folder first and removes it afterwards, so the tool starts in a
  // folder that has no path any more. The file and the tool are given by full paths and can still
  // be found.
  const ToolRun run = RunShell("cd " + ShellQuoted(gone.string()) + " && rmdir " + ShellQuoted(gone.string()) +
                                   " && " + Tool(kTorva) + " sort " + ShellQuoted(file.string()) + " >" +
                                   ShellQuoted((folder_ / "out").string()),
                               folder_);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadText(folder_ / "out"),
            "Atoll                 100 Inner Sphere\n"
            "Wash                   20 Inner Sphere\n");
}

TEST_F(EveryFailureTold, ASheetFolderThatCannotBeLookedAtIsTold) {
  const auto file = folder_ / "MECHS.MEC";
  WriteBytes(file, FileOf(std::vector{PlainRecord("Wash", 20)}));
  fs::create_symlink("loop", folder_ / "loop");  // a link to itself: no look at it succeeds
  const ToolRun run = RunTool(kTorva, {"sheet", file.string(), "--all", "-o", (folder_ / "loop").string()});
  EXPECT_EQ(run.ExitCode, 4) << run.Err;
  EXPECT_TRUE(run.Err.starts_with("torva: cannot write into ")) << run.Err;
}

TEST_F(EveryFailureTold, NamesFromAFileReachTheTerminalWithoutTheirControlCharacters) {
  const auto file = folder_ / "MECHS.MEC";
  WriteBytes(file, FileOf(std::vector{PlainRecord("x: legal\nY\x1b[2J\a", 20)}));
  const ToolRun check = RunTool(kTorva, {"check", file.string()});
  EXPECT_TRUE(check.Out.starts_with("x: legal?Y?[2J?: ")) << check.Out;
  // HasControlCharacter lets newlines pass, so they are counted here. A raw newline from the name
  // would split the verdict and leave a first line reading "x: legal".
  EXPECT_EQ(std::count(check.Out.begin(), check.Out.end(), '\n'), 1) << check.Out;
  EXPECT_FALSE(HasControlCharacter(check.Out + check.Err)) << check.Out;

  const auto json = folder_ / "IN.json";
  std::ofstream(json) << R"([{"MechName": "Evil\u001b[2J\u0007", "MechTonnage": 20, "Bell\u0007": 1}])";
  const ToolRun import = RunTool(kTorva, {"import", json.string(), (folder_ / "OUT.MEC").string()});
  EXPECT_EQ(import.ExitCode, 2);
  // An empty text would pass the next check without showing anything.
  EXPECT_NE(import.Err, "");
  EXPECT_FALSE(HasControlCharacter(import.Err)) << import.Err;
}

TEST_F(EveryFailureTold, TorvafixShowsFileNamesWithoutTheirControlCharacters) {
  const auto file = folder_ / "OLD\x1b[2J.MEC";
  WriteBytes(file, std::vector<std::uint8_t>(505, 0));
  const ToolRun run = RunTool(kTorvafix, {file.string()}, "n");
  EXPECT_NE(run.Out.find("The input file " + (folder_ / "OLD?[2J.MEC").string() + " will be"), std::string::npos)
      << run.Out;
  EXPECT_FALSE(HasControlCharacter(run.Out)) << run.Out;
}

}  // namespace
}  // namespace torva
