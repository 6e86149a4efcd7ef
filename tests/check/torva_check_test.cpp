// `torva check` run as a user runs it: a verdict line per design, the JSON form, the named designs
// only, and the exit codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva::testing {
namespace {

// The fixture writes four designs to a temporary mech file, and the tests start the built program
// on it and compare its exit code and output with fixed texts. The designs stand in a chosen
// order: sound, too heavy, damaged, and one with a non-ASCII name. Record numbers and line order
// in the expectations depend on that order. The exit codes told apart are 0, 1 for a name not
// found, 2 for an unreadable file and 4 for a design that is not legal.
constexpr const char* kTorva = "apps/torva/torva";

class TorvaCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    auto heavy = PlainRecord("Lead Sled", 20);
    heavy.NumHeatSinks = 30;  // 20 tons of heat sinks
    auto damaged = PlainRecord("Broken", 50);
    damaged.WalkingMP = 0;
    // The last name holds the single byte E9; the tests expect it back as the UTF-8 pair C3 A9.
    WriteBytes(file_, FileOf(std::vector{PlainRecord("Plain Jane"), heavy, damaged, PlainRecord("Caf\xe9 Racer")}));
  }
  // Must stay declared before file_, whose initializer uses it: members are initialized in the
  // order of declaration.
  TempFolder folder_;
  std::filesystem::path file_ = folder_ / "mechs.MEC";
};

TEST_F(TorvaCheck, PrintsOneVerdictPerDesignAndExits4WhenOneIsNotLegal) {
  const ToolRun run = RunTool(kTorva, {"check", file_.string()});
  EXPECT_EQ(run.ExitCode, 4) << run.Err;
  EXPECT_EQ(run.Out,
            "Plain Jane: legal\n"
            "Lead Sled: not legal: over its design tonnage by 8.5 tons (28.5 of 20)\n"
            "Broken: not legal: damaged design: WalkingMP 0\n"
            "Caf\xc3\xa9 Racer: legal\n");
}

TEST_F(TorvaCheck, JsonGivesTheSameAsObjects) {
  const ToolRun run = RunTool(kTorva, {"check", "--json", file_.string()});
  EXPECT_EQ(run.ExitCode, 4) << run.Err;
  const auto verdicts = nlohmann::json::parse(run.Out);
  ASSERT_EQ(verdicts.size(), 4u);
  EXPECT_EQ(verdicts[0], nlohmann::json::parse(R"({"record": 1, "MechName": "Plain Jane", "legal": true, "problems": []})"));
  EXPECT_EQ(verdicts[1]["legal"], false);
  EXPECT_EQ(verdicts[1]["problems"][0]["rule"], std::string("overweight"));
  EXPECT_EQ(verdicts[1]["problems"][0]["message"], std::string("over its design tonnage by 8.5 tons (28.5 of 20)"));
  EXPECT_EQ(verdicts[2]["problems"], nlohmann::json::parse(R"([{"rule": "damaged", "message": "damaged design: WalkingMP 0"}])"));
  EXPECT_EQ(verdicts[3]["MechName"], std::string("Caf\xc3\xa9 Racer"));
  // Record numbers count from 1, so the fourth design is 4 although its array index is 3.
  EXPECT_EQ(verdicts[3]["record"], 4);
}

TEST_F(TorvaCheck, NamedDesignsOnlyAndTheirExitCodes) {
  struct Case {
    std::vector<std::string> Names;
    int Exit;
    std::string Out;
  };
  // The second case names the designs in reverse and still expects file order. The last one shows
  // that a missing name sets exit code 1 while the design that was found still gets its verdict.
  for (const Case& c : {Case{{"Plain Jane"}, 0, "Plain Jane: legal\n"},
                        Case{{"Caf\xc3\xa9 Racer", "Plain Jane"}, 0, "Plain Jane: legal\nCaf\xc3\xa9 Racer: legal\n"},
                        Case{{"Broken"}, 4, "Broken: not legal: damaged design: WalkingMP 0\n"},
                        Case{{"Plain Jane", "Nobody"}, 1, "Plain Jane: legal\n"}}) {
    std::vector<std::string> args{"check", file_.string()};
    args.insert(args.end(), c.Names.begin(), c.Names.end());
    const ToolRun run = RunTool(kTorva, args);
    EXPECT_EQ(run.ExitCode, c.Exit) << c.Names[0];
    EXPECT_EQ(run.Out, c.Out);
    // Compares two truths, so the message must appear when the exit code is 1 and must be absent
    // otherwise.
    EXPECT_EQ(run.Err.find("no design named \"Nobody\"") != std::string::npos, c.Exit == 1) << run.Err;
  }
}

TEST_F(TorvaCheck, TheSamplesAreLegalAndAnUnreadableFileExits2) {
  const ToolRun samples = RunTool(kTorva, {"check", std::string(TORVA_SOURCE_DIR) + "/samples/TORVA.MEC"});
  EXPECT_EQ(samples.ExitCode, 0) << samples.Out;
  EXPECT_EQ(samples.Out.find("not legal"), std::string::npos);

  EXPECT_EQ(RunTool(kTorva, {"check", (folder_ / "missing.MEC").string()}).ExitCode, 2);
  EXPECT_EQ(RunTool(kTorva, {"check", folder_.path().string()}).ExitCode, 2);

  // A trailing part of a record holds no design and is said on standard error.
  auto bytes = ReadBytes(file_);
  bytes.resize(bytes.size() + 10);
  WriteBytes(file_, bytes);
  // Naming the sound design keeps the two that are not legal from causing exit code 4, so the 0
  // shows that the ten extra bytes do not count as a failure.
  const ToolRun partial = RunTool(kTorva, {"check", file_.string(), "Plain Jane"});
  EXPECT_EQ(partial.ExitCode, 0);
  EXPECT_NE(partial.Err.find("partial record of 10 bytes"), std::string::npos) << partial.Err;
}

}  // namespace
}  // namespace torva::testing
