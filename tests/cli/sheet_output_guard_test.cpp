// `torva sheet -o` never writes a sheet over a file of designs or settings: not over the mech file
// it reads (under any of its names), not over another mech file of either layout, not over a
// settings file. It says so, exits non-zero and leaves the file as it was; any other existing file
// is replaced as asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "../sheets/sample_designs.h"
#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "files/design_record.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using namespace torva::testing;

const std::string kTorva = "apps/torva/torva";

TEST(SheetOutputGuard, DesignsAndSettingsAreNeverWrittenOver) {
  TempFolder folder;
  const auto input = folder / "A.MEC";
  const auto designs = FileOf(std::vector{BuildRecord(*Warden()), PlainRecord("Atoll", 100)});
  WriteBytes(input, designs);
  fs::create_hard_link(input, folder / "SAME.TXT");
  const auto other = FileOf(std::vector{PlainRecord("Wash", 20)});
  WriteBytes(folder / "B.MEC", other);
  MECH_INFO_STRUCT_1 oldRecord;
  std::copy_n("Locket", 6, oldRecord.MechName.Chars);
  oldRecord.MechTonnage = 20;
  const auto old = FileOf(std::vector{oldRecord});
  WriteBytes(folder / "OLD.DAT", old);
  std::vector<std::uint8_t> settings(1024, 0);
  settings[2] = 1;
  WriteBytes(folder / "TORVA.CFG", settings);

  struct Case {
    fs::path output;
    std::vector<std::uint8_t> bytes;
    std::string why;
  };
  const Case cases[] = {
      {input, designs, "it is the mech file the design is read from"},
      {folder / "." / "A.MEC", designs, "it is the mech file the design is read from"},
      {folder / "SAME.TXT", designs, "it is the mech file the design is read from"},
      {folder / "B.MEC", other, "it is a mech file"},
      {folder / "OLD.DAT", old, "it is a mech file"},
      {folder / "TORVA.CFG", settings, "it is a settings file"},
  };
  for (const Case& c : cases) {
    const auto run = RunTool(kTorva, {"sheet", input.string(), "Warden WD-1", "-o", c.output.string(), "--format", "txt"});
    EXPECT_EQ(run.ExitCode, 4) << c.output;
    EXPECT_EQ(run.Err, "torva: will not write the sheet over " + c.output.string() + ": " + c.why + ".\n");
    EXPECT_EQ(ReadBytes(c.output), c.bytes) << c.output;
  }
  EXPECT_EQ(NamesIn(input), (std::vector<std::string>{"Warden WD-1", "Atoll"}));

  // A sheet written before is simply replaced.
  WriteBytes(folder / "sheet.txt", {'o', 'l', 'd'});
  const auto again = RunTool(kTorva, {"sheet", input.string(), "Warden WD-1", "-o", (folder / "sheet.txt").string()});
  EXPECT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_NE(ReadText(folder / "sheet.txt").find("Warden WD-1"), std::string::npos);
}

}  // namespace
}  // namespace torva
