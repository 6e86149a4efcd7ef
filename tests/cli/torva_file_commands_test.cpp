// `torva sort`, `torva delete` and `torva copy`: the chooser's order, and the desktop program's
// delete and save with their questions asked on the terminal.

#include <gtest/gtest.h>

#include <unistd.h>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva {
namespace {

using namespace torva::testing;

// Drives sort, delete and copy as a user would: each test writes mech files into a temporary
// folder, runs the program on them and compares its exit code and output text. For delete and copy
// the file is read back afterwards, so a reported success has to match the names stored. The exit
// codes tell outcomes apart: 1 for a name not found, 2 for an unreadable file or a refused design,
// 3 for a question not answered with Yes.
const std::string kTorva = "apps/torva/torva";

// GoogleTest builds a new fixture for every test, so each starts with its own folder and no file
// carries over from another.
class TorvaFileCommands : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<MECH_INFO_STRUCT_3>& records) {
    const auto path = folder_ / name;
    WriteBytes(path, FileOf(records));
    return path.string();
  }
  std::string Designs() {
    // File order matches none of the sorted results below, so a command that leaves the order
    // alone cannot pass. Atoll and Dainty share 100 tons but differ in type, which makes a second
    // key necessary.
    return Write("DESIGNS.MEC", {PlainRecord("wash", 20), PlainRecord("Atoll", 100), PlainRecord("Dainty", 100, 1),
                                 PlainRecord("Commoner", 25)});
  }
  TempFolder folder_;
};

TEST_F(TorvaFileCommands, SortByGivenKeys) {
  const auto file = Designs();
  // A key is a column number, and a minus reverses it. Here tonnage falls first, then names rise:
  // Atoll and Dainty tie at 100 and the name puts Atoll ahead.
  const auto run = RunTool(kTorva, {"sort", file, "--keys", "-2,1"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "Atoll                 100 Inner Sphere\n"
            "Dainty                100 Clan        \n"
            "Commoner               25 Inner Sphere\n"
            "wash                   20 Inner Sphere\n");
  EXPECT_EQ(run.Err, "");
  // The columns are name, tonnage and type, so key 4 names nothing and has to fail instead of
  // being ignored.
  EXPECT_NE(RunTool(kTorva, {"sort", file, "--keys", "4"}).ExitCode, 0);
}

TEST_F(TorvaFileCommands, SortOfAFileThatCannotBeReadFailsAndAPartialRecordIsNoted) {
  // /proc/self/mem opens as a regular file and fails at its first read.
  for (const std::string& bad : {(folder_ / "NONE.MEC").string(), folder_.path().string(), std::string("/proc/self/mem")}) {
    const auto run = RunTool(kTorva, {"sort", bad});
    EXPECT_EQ(run.ExitCode, 2) << bad;
    EXPECT_EQ(run.Out, "") << bad;
    // rfind with position 0 is a prefix test; the reason after the colon is left open because it
    // differs between a missing file, a folder and a failed read.
    EXPECT_EQ(run.Err.rfind("torva: cannot read " + bad + ": ", 0), 0u) << run.Err;
  }
  auto bytes = FileOf(std::vector{PlainRecord("Wash", 20)});
  // The extra 100 bytes are too few for a record. The whole record before them must still be
  // listed with exit code 0, and the note goes to the error stream so that the sorted output stays
  // unmixed.
  bytes.resize(bytes.size() + 100, 'x');
  WriteBytes(folder_ / "CUT.MEC", bytes);
  const auto cut = RunTool(kTorva, {"sort", (folder_ / "CUT.MEC").string()});
  EXPECT_EQ(cut.ExitCode, 0);
  EXPECT_EQ(cut.Out, "Wash                   20 Inner Sphere\n");
  EXPECT_EQ(cut.Err, "torva: " + (folder_ / "CUT.MEC").string() +
                         " ends in a partial record of 100 bytes, which holds no design.\n");
}

TEST_F(TorvaFileCommands, SortTakesItsKeysFromTheSettingsFileOfTheWorkingDirectory) {
  const auto file = Designs();
  std::vector<std::uint8_t> settings(1024, 0);
  // 0xFD read as a signed byte is 253 - 256 = -3, type descending, and the 1 after it is name
  // ascending. That puts the Clan design first, then Atoll, Commoner and wash by name.
  const std::uint8_t head[] = {0, 0, 1, 0xFD /* -3 */, 1, 0, 8, 8};
  std::copy(std::begin(head), std::end(head), settings.begin());
  WriteBytes(folder_ / "TORVA.CFG", settings);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  const auto run = RunTool(kTorva, {"sort", file});
  // The working directory belongs to the whole test process, so it is put back right after the
  // run; otherwise later tests would start inside this test's folder.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(run.Out,
            "Dainty                100 Clan        \n"
            "Atoll                 100 Inner Sphere\n"
            "Commoner               25 Inner Sphere\n"
            "wash                   20 Inner Sphere\n");
}

TEST_F(TorvaFileCommands, DeleteAsksOnTheTerminal) {
  const auto file = Designs();
  const auto no = RunTool(kTorva, {"delete", file, "Atoll"}, "n\n");
  EXPECT_EQ(no.ExitCode, 3);
  EXPECT_NE(no.Err.find("Delete confirmation: Are you sure you want to delete the mech, Atoll                ?"),
            std::string::npos)
      << no.Err;
  EXPECT_EQ(NamesIn(file).size(), 4u);

  const auto yes = RunTool(kTorva, {"delete", file, "Atoll"}, "y\n");
  EXPECT_EQ(yes.ExitCode, 0) << yes.Err;
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"wash", "Dainty", "Commoner"}));

  EXPECT_EQ(RunTool(kTorva, {"delete", file, "Dainty", "--yes"}).ExitCode, 0);
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"wash", "Commoner"}));

  const auto missing = RunTool(kTorva, {"delete", file, "Zing", "--yes"});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("no design named \"Zing\""), std::string::npos);
  const auto noFile = RunTool(kTorva, {"delete", (folder_ / "NONE.MEC").string(), "Zing", "--yes"});
  EXPECT_EQ(noFile.ExitCode, 2);
  EXPECT_NE(noFile.Err.find("Could not open mech file.  No mech deleted."), std::string::npos);
  // No answer at all (end of input) is not a Yes.
  EXPECT_EQ(RunTool(kTorva, {"delete", file, "wash"}).ExitCode, 3);
}

TEST_F(TorvaFileCommands, CopySavesIntoTheTargetAndAsksBeforeOverwriting) {
  const auto source = Designs();
  const auto target = (folder_ / "TARGET.MEC").string();
  const auto first = RunTool(kTorva, {"copy", source, "Commoner", target});
  EXPECT_EQ(first.ExitCode, 0) << first.Err;
  EXPECT_EQ(first.Err, "");
  EXPECT_EQ(NamesIn(target), std::vector<std::string>{"Commoner"});
  EXPECT_EQ(ReadBytes(target)[0], 4);

  const auto declined = RunTool(kTorva, {"copy", source, "Commoner", target}, "n\n");
  EXPECT_EQ(declined.ExitCode, 3);
  // The first copy met no design of that name and printed nothing; the question comes up now
  // because Commoner is already in the target.
  EXPECT_NE(declined.Err.find("Warning: You are about to overwrite an existing mech.  Continue???"), std::string::npos);
  EXPECT_EQ(RunTool(kTorva, {"copy", source, "Commoner", target, "--yes"}).ExitCode, 0);
  // Still one name: a confirmed overwrite replaces the record instead of appending a second one.
  EXPECT_EQ(NamesIn(target), std::vector<std::string>{"Commoner"});

  EXPECT_EQ(RunTool(kTorva, {"copy", source, "Zing", target}).ExitCode, 1);
}

TEST_F(TorvaFileCommands, CopyReadsFromASourceItMayNotWrite) {
  const auto source = Designs();
  const auto target = (folder_ / "TARGET.MEC").string();
  // Fatal on purpose: with a source that is still writable, the copy below would succeed without
  // proving anything.
  ASSERT_TRUE(ProtectFromWriting(source)) << "no way to protect a file here";
  const auto run = RunTool(kTorva, {"copy", source, "Atoll", target});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(NamesIn(target), std::vector<std::string>{"Atoll"});
  EXPECT_EQ(NamesIn(source).size(), 4u);
}

TEST_F(TorvaFileCommands, CopyRefusesAnOverweightOrDamagedDesign) {
  auto heavy = PlainRecord("Heavy", 20);
  for (int i = 0; i < 30; ++i) heavy.IE.Insert(4, "CT");  // thirty one-ton lasers on twenty tons
  auto broken = PlainRecord("Broken", 7);
  const auto source = Write("SOURCE.MEC", {heavy, broken});
  const auto target = (folder_ / "TARGET.MEC").string();
  const auto overweight = RunTool(kTorva, {"copy", source, "Heavy", target});
  EXPECT_EQ(overweight.ExitCode, 2);
  EXPECT_NE(overweight.Err.find("Correct and try again.: Actual tonnage exceeds design tonnage!"), std::string::npos)
      << overweight.Err;
  const auto damaged = RunTool(kTorva, {"copy", source, "Broken", target});
  EXPECT_EQ(damaged.ExitCode, 2);
  EXPECT_NE(damaged.Err.find("damaged design: MechTonnage 7"), std::string::npos);
  // Both refusals must come before the target is created, so not even an empty file may remain.
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace torva
