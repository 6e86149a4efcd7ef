// The torvafix program itself: its texts, the answer read from standard input when it is not a
// terminal, patterns expanded by the program, and an exit code that is always 0.

#include <gtest/gtest.h>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva {
namespace {

using namespace torva::testing;

const std::string kTorvafix = "apps/torvafix/torvafix";

std::string Prompt(const std::string& file) {
  return "\n\nThe input file " + file + " will be irretrevably altered in this process.\n"
         "If you wish to keep a copy of the current file then answer N to\n"
         "the following prompt and make a copy of the file.\n"
         "Do you wish to continue? (Y/N) \n\n";
}

TEST(Torvafix, FormatAndBanner) {
  const auto none = RunTool(kTorvafix, {});
  EXPECT_EQ(none.ExitCode, 0);
  EXPECT_EQ(none.Out, "Format of program is:\n\n TORVAFIX filename.mec\n");
  const auto banner = RunTool(kTorvafix, {"/?", "whatever.mec"});
  EXPECT_EQ(banner.ExitCode, 0);
  EXPECT_EQ(banner.Out.rfind("This program will convert Mech Files for version 1.0 or\n"
                             "version 2.0 to files compatible with version 2.1 of\n",
                             0),
            0u);
}

TEST(Torvafix, QuotedPatternConvertsEachFileAfterItsOwnAnswer) {
  TempFolder folder;
  MECH_INFO_STRUCT_1 old;
  old.MechName = "Sleet Heron";
  old.MechTonnage = 55;
  old.WalkingMP = 5;
  const auto bytes = FileOf(std::vector{old, old});
  WriteBytes(folder / "A.MEC", bytes);
  WriteBytes(folder / "B.MEC", bytes);
  const auto run = RunTool(kTorvafix, {(folder / "*.MEC").string()}, "yN");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, Prompt((folder / "A.MEC").string()) + Prompt((folder / "B.MEC").string()));
  EXPECT_EQ(ReadBytes(folder / "A.MEC").size(), 586u);
  EXPECT_EQ(ReadBytes(folder / "B.MEC"), bytes);

  // Converting again refuses the file that is now in the new layout, and still exits with 0.
  const auto again = RunTool(kTorvafix, {(folder / "A.MEC").string()}, "Y");
  EXPECT_EQ(again.ExitCode, 0);
  EXPECT_EQ(again.Out, Prompt((folder / "A.MEC").string()) + "This converter will not work on this file type!!!\n");
  EXPECT_EQ(ReadBytes(folder / "A.MEC").size(), 586u);
}

// Answers piped in a line each, as `yes |` gives them: each file gets its own line's answer, and
// the line ends are not taken for a No.
TEST(Torvafix, AnswersGivenALineEachConvertEveryFile) {
  TempFolder folder;
  MECH_INFO_STRUCT_1 old;
  old.MechName = "Quarry Mule";
  old.MechTonnage = 50;
  const auto bytes = FileOf(std::vector{old});
  for (const char* name : {"A.MEC", "B.MEC", "C.MEC"}) WriteBytes(folder / name, bytes);
  const auto run = RunTool(kTorvafix, {(folder / "*.MEC").string()}, "y\r\nY\nn\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, Prompt((folder / "A.MEC").string()) + Prompt((folder / "B.MEC").string()) +
                         Prompt((folder / "C.MEC").string()));
  EXPECT_EQ(ReadBytes(folder / "A.MEC").size(), 293u);
  EXPECT_EQ(ReadBytes(folder / "B.MEC").size(), 293u);
  EXPECT_EQ(ReadBytes(folder / "C.MEC"), bytes);
}

}  // namespace
}  // namespace torva
