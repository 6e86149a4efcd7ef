// Design names made of any byte: each of the code page's bytes survives listing, finding,
// showing, copying and deleting from the command line; control characters never reach the
// terminal in plain text (each shows as '?', so columns keep their width), while --json keeps
// the name exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "text/ansi_text.h"

namespace torva {
namespace {

using namespace torva::testing;

const std::string kTorva = "apps/torva/torva";

class NamesThatSurvive : public ::testing::Test {
 protected:
  std::string Write(const std::string& file, const std::vector<std::string>& names) {
    std::vector<MECH_INFO_STRUCT_3> records;
    for (const std::string& name : names) records.push_back(PlainRecord(name, 50));
    const auto path = (folder_ / file).string();
    WriteBytes(path, FileOf(records));
    return path;
  }
  TempFolder folder_;
};

TEST_F(NamesThatSurvive, BytesWithoutACharacterAreFoundShownCopiedAndDeleted) {
  // The five bytes the code page leaves undefined, and their neighbours.
  const std::vector<int> bytes{0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x80, 0xA0, 0xFF};
  std::vector<std::string> names;
  for (const int b : bytes) names.push_back(std::string("Odd") + static_cast<char>(b) + "One");
  const auto file = Write("ODD.MEC", names);

  const auto listed = RunTool(kTorva, {"list", "--json", file});
  ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
  const auto json = nlohmann::json::parse(listed.Out);
  ASSERT_EQ(json.size(), names.size());
  const auto target = (folder_ / "COPY.MEC").string();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string typed = json[i]["MechName"];  // the name as a user or script gets it
    EXPECT_EQ(Utf8ToAnsi(typed), names[i]) << bytes[i];
    const auto shown = RunTool(kTorva, {"show", "--json", file, typed});
    EXPECT_EQ(shown.ExitCode, 0) << bytes[i] << shown.Err;
    const auto copied = RunTool(kTorva, {"copy", file, typed, target});
    EXPECT_EQ(copied.ExitCode, 0) << bytes[i] << copied.Err;
    EXPECT_EQ(NamesIn(target).back(), names[i]) << bytes[i];
    // Copying again finds it in the target: the overwrite question, not a second record.
    EXPECT_EQ(RunTool(kTorva, {"copy", file, typed, target}, "n\n").ExitCode, 3) << bytes[i];
    EXPECT_EQ(RunTool(kTorva, {"delete", file, typed, "--yes"}).ExitCode, 0) << bytes[i];
  }
  EXPECT_EQ(NamesIn(target), names);
  EXPECT_EQ(NamesIn(file), std::vector<std::string>{});
}

TEST_F(NamesThatSurvive, ControlCharactersShowAsQuestionMarksInPlainTextOnly) {
  const std::string newline = "Line\nBreak";
  const std::string escape = "Esc\x1b]0;owned\x07";
  const std::string c1 = "C1\x81Z\x7F";
  const auto file = Write("CTRL.MEC", {newline, escape, c1});

  const auto listed = RunTool(kTorva, {"list", file});
  EXPECT_EQ(listed.Out,
            "Line?Break             50 Inner Sphere\n"
            "Esc?]0;owned?          50 Inner Sphere\n"
            "C1?Z?                  50 Inner Sphere\n");
  const auto sorted = RunTool(kTorva, {"sort", file, "--keys", "1"});
  EXPECT_EQ(sorted.Out,
            "C1?Z?                  50 Inner Sphere\n"
            "Esc?]0;owned?          50 Inner Sphere\n"
            "Line?Break             50 Inner Sphere\n");

  const auto shown = RunTool(kTorva, {"show", file, escape});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Err;
  EXPECT_EQ(shown.Out.substr(0, shown.Out.find('\n')), "Esc?]0;owned?");
  EXPECT_EQ(shown.Out.find('\x1b'), std::string::npos);

  const auto asked = RunTool(kTorva, {"delete", file, newline}, "n\n");
  EXPECT_EQ(asked.ExitCode, 3);
  EXPECT_NE(asked.Err.find("Are you sure you want to delete the mech, Line?Break           ?\n"), std::string::npos)
      << asked.Err;

  const auto json = nlohmann::json::parse(RunTool(kTorva, {"list", "--json", file}).Out);
  EXPECT_EQ(json[0]["MechName"], newline);
  EXPECT_EQ(json[1]["MechName"], escape);
  EXPECT_EQ(Utf8ToAnsi(json[2]["MechName"].get<std::string>()), c1);
  const auto shownJson = nlohmann::json::parse(RunTool(kTorva, {"show", "--json", file, escape}).Out);
  EXPECT_EQ(shownJson["MechName"], escape);
}

}  // namespace
}  // namespace torva
