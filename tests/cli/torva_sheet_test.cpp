// `torva sheet` on files our codec writes: the text export equals the renderer's golden grid, PDF,
// PNG and SVG exports are well formed, refusals and their exit codes, --all with safe and distinct
// file names, designer placement from --heat-sinks, and outputs that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "../sheets/sample_designs.h"
#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "files/design_record.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;
using testing::TempFolder;

// Exercises the sheet command end to end, mostly one design at a time, by running the program on a
// file of records and inspecting what it wrote. Tests take the common four-design file from
// Samples or pass records of their own to Write, then name a design on the command line. Text
// output is held against stored golden sheets, while PDF, PNG and SVG are checked through outside
// tools, header bytes or a text search. Exit codes separate the outcomes: 1 for an unknown design,
// 2 for too much weight, 3 for split heat sinks, 4 for an unwritable output and 5 for an
// unfinished placement.
const std::string kTorva = "apps/torva/torva";

// Tests compare the result byte for byte, so a changed space or line end in a golden file matters.
std::string Golden(const std::string& name) {
  return testing::ReadText(fs::path(TORVA_TEST_DATA_DIR) / "sheets" / (name + ".txt"));
}

// A design far heavier than its tonnage: 20 tons carrying a Long Tom.
std::unique_ptr<MechEditSession> Overweight() {
  auto s = testing::NewDesign("Anchor", InnerSphereMech, 20, 1, 10);
  testing::Install(*s, "Medium Laser", "RT");
  s->IE.Insert(45, "RT");  // Long Tom, 30 tons
  testing::Settle(*s);
  return s;
}

class TorvaSheet : public ::testing::Test {
 protected:
  std::string Write(const std::vector<MECH_INFO_STRUCT_3>& records) {
    const auto path = folder_ / "DESIGNS.MEC";
    testing::WriteBytes(path, testing::FileOf(records));
    return path.string();
  }
  // Two designs that print and two that are refused for different reasons, so one file serves both
  // the export and the refusal tests. It goes through Write and therefore replaces any earlier
  // DESIGNS.MEC of the test.
  std::string Samples() {
    return Write({BuildRecord(*testing::Warden()), BuildRecord(*testing::Skirmisher()), BuildRecord(*Overweight()),
                  BuildRecord(*testing::UnplaceableDoubles())});
  }
  fs::path Out(const std::string& name) const { return folder_ / name; }
  TempFolder folder_;
};

TEST_F(TorvaSheet, TextExportIsTheSheetsGrid) {
  const std::string file = Samples();
  // Only the first element spells out std::pair; the list takes its type from it and the second
  // braces convert to that.
  for (const auto& [design, golden] : {std::pair{"Warden WD-1", "warden_is_biped_xl_split_rear"},
                                       {"Skirmisher", "skirmisher_clan_masc_dhs_endo_ferro"}}) {
    // Both rounds write to the same path, so the second also shows that an existing sheet is
    // replaced.
    const auto run = RunTool(kTorva, {"sheet", file, design, "-o", Out("sheet.txt").string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(testing::ReadText(Out("sheet.txt")), Golden(golden)) << design;
  }
}

TEST_F(TorvaSheet, TextExportIsUtf8LikeEverythingTorvaPrints) {
  auto cafe = testing::NewDesign("Caf\xC3\xA9 Racer", ClanMech, 35, 5, 10);  // stored as "Caf\xE9 Racer"
  testing::Settle(*cafe);
  const std::string file = Write({BuildRecord(*cafe)});
  // The name is typed in UTF-8 but stored with one byte for the accented letter, so finding the
  // design already needs a conversion.
  const auto run = RunTool(kTorva, {"sheet", file, "Caf\xC3\xA9 Racer", "-o", Out("cafe.txt").string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string text = testing::ReadText(Out("cafe.txt"));
  EXPECT_NE(text.find("Name: Caf\xC3\xA9 Racer\n"), std::string::npos);
  // In UTF-8 that letter is C3 A9, so a lone E9 would be the stored byte copied out unconverted.
  EXPECT_EQ(text.find('\xE9'), std::string::npos);
}

TEST_F(TorvaSheet, PdfPngAndSvgExports) {
  const std::string file = Samples();
  const auto pdf = RunTool(kTorva, {"sheet", file, "Warden WD-1", "-o", Out("w.pdf").string(), "--page", "letter"});
  ASSERT_EQ(pdf.ExitCode, 0) << pdf.Err;
  const std::string pdfinfo = testing::ReadText(Out("w.pdf")).substr(0, 5);
  EXPECT_EQ(pdfinfo, "%PDF-");
  // A pipeline's status is that of its last command, so 0 means grep found the line. pdfinfo and
  // pdftotext must be installed for these checks.
  EXPECT_EQ(std::system(("pdfinfo " + testing::ShellQuoted(Out("w.pdf").string()) + " | grep -q 'Pages: *1$'").c_str()), 0);
  EXPECT_EQ(std::system(("pdfinfo " + testing::ShellQuoted(Out("w.pdf").string()) + " | grep -q 'letter'").c_str()), 0);
  EXPECT_EQ(std::system(("pdftotext " + testing::ShellQuoted(Out("w.pdf").string()) +
                         " - | grep -q 'Warden WD-1'").c_str()),
            0);

  const auto png = RunTool(kTorva, {"sheet", file, "Warden WD-1", "-o", Out("w.png").string(), "--dpi", "100"});
  ASSERT_EQ(png.ExitCode, 0) << png.Err;
  const std::string bytes = testing::ReadText(Out("w.png"));
  // The size fields read below end at byte 23, so a shorter file has to stop the test here before
  // be32 reads past its end.
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // PNG stores numbers with the high byte first. The casts keep bytes of 0x80 and up from turning
  // negative; for example 00 00 03 3B gives 3 * 256 + 59 = 827.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  // Width and height follow the 8-byte signature and the chunk's length and type, hence offsets 16
  // and 20. 210 mm / 25.4 * 100 is 826.8, rounded to 827, and 297 mm gives 1169.3, rounded to
  // 1169.
  EXPECT_EQ(be32(16), 827);   // A4 at 100 dots per inch
  EXPECT_EQ(be32(20), 1169);

  const auto svg = RunTool(kTorva, {"sheet", file, "Skirmisher", "-o", Out("s.svg").string()});
  ASSERT_EQ(svg.ExitCode, 0) << svg.Err;
  EXPECT_NE(testing::ReadText(Out("s.svg")).find("Clan Mech Damage Sheet"), std::string::npos);
}

TEST_F(TorvaSheet, RefusalsAndTheirExitCodes) {
  const std::string file = Samples();
  const auto heavy = RunTool(kTorva, {"sheet", file, "Anchor", "-o", Out("a.txt").string()});
  EXPECT_EQ(heavy.ExitCode, 2);
  EXPECT_EQ(heavy.Err, "Your mech tonnage exceeds design tonnage.\n");
  EXPECT_FALSE(fs::exists(Out("a.txt")));

  const auto split = RunTool(kTorva, {"sheet", file, "Overheat", "-o", Out("o.txt").string()});
  EXPECT_EQ(split.ExitCode, 3);
  EXPECT_EQ(split.Err, "Current design splits heat sinks among locations.  Can not print.\n");
  EXPECT_FALSE(fs::exists(Out("o.txt")));

  const auto forced = RunTool(kTorva, {"sheet", file, "Overheat", "-o", Out("f.txt").string(), "--force"});
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
  EXPECT_NE(testing::ReadText(Out("f.txt")).find("Heat Sink"), std::string::npos);

  const auto missing = RunTool(kTorva, {"sheet", file, "Nobody", "-o", Out("n.txt").string()});
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("Nobody"), std::string::npos);

  // Four command lines that contradict themselves or lack something: an unknown extension, a
  // design together with --all, neither of the two, and --heat-sinks without manual placement.
  // Only a nonzero code and some message are required.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sheet", file, "Warden WD-1", "-o", Out("x.doc").string()},
        {"sheet", file, "Warden WD-1", "--all", "-o", Out("d").string()},
        {"sheet", file, "-o", Out("x.txt").string()},
        {"sheet", file, "Warden WD-1", "-o", Out("x.txt").string(), "--heat-sinks", "RT"}}) {
    const auto usage = RunTool(kTorva, args);
    EXPECT_NE(usage.ExitCode, 0) << args[3];
    EXPECT_NE(usage.Err, "") << args[3];
  }
}

TEST_F(TorvaSheet, AllWritesOneSafelyNamedSheetPerDesign) {
  // As a bare path this name would climb out of the output folder. The leading dots are dropped
  // and the slashes become underscores, giving "_Up_Out"; the twin's tab ends up the same way, so
  // the two collide.
  auto slash = testing::NewDesign("../Up/Out", ClanMech, 30, 5, 10);
  testing::Settle(*slash);
  auto twin = testing::NewDesign("../Up\tOut", ClanMech, 30, 5, 10);
  testing::Settle(*twin);
  auto damaged = testing::PlainRecord("Broken", 7);
  const std::string file = Write({BuildRecord(*testing::Kestrel()), BuildRecord(*slash), BuildRecord(*twin), damaged,
                                  BuildRecord(*testing::UnplaceableDoubles())});
  const auto run = RunTool(kTorva, {"sheet", file, "--all", "-o", Out("sheets").string(), "--format", "txt"});
  EXPECT_EQ(run.ExitCode, 3) << run.Err;  // the highest code: a sheet refused for its heat sinks
  EXPECT_NE(run.Err.find("Broken: damaged design: MechTonnage 7"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("  Overheat: Current design splits heat sinks"), std::string::npos) << run.Err;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Out("sheets"))) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // In byte order K comes before the underscore, and the space of " (2)" before the dot of ".txt",
  // which is why the numbered file is listed first.
  EXPECT_EQ(names, (std::vector<std::string>{"Kestrel KS-L.txt", "_Up_Out (2).txt", "_Up_Out.txt"}));
  EXPECT_EQ(testing::ReadText(Out("sheets") / "Kestrel KS-L.txt"), Golden("kestrel_clan_lam_xl"));
}

TEST_F(TorvaSheet, DesignerPlacementFromTheCommandLine) {
  auto s = testing::NewDesign("Placed", InnerSphereMech, 50, 4, 12);  // 4 double heat sinks outside
  s->DoubleHeatSinks = true;
  testing::Settle(*s);
  const std::string file = Write({BuildRecord(*s), BuildRecord(*testing::UnplaceableDoubles())});
  // The list has one location per heat sink, four in all, and lower case is accepted.
  const auto run = RunTool(kTorva, {"sheet", file, "Placed", "-o", Out("p.txt").string(), "--placement", "manual",
                                    "--heat-sinks", "rt,RT,LT,RA"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string grid = testing::ReadText(Out("p.txt"));
  std::size_t count = 0;
  for (auto at = grid.find("Heat Sink"); at != std::string::npos; at = grid.find("Heat Sink", at + 1)) ++count;
  // Each of the 4 double heat sinks fills three lines of the grid, so 4 * 3 = 12.
  EXPECT_EQ(count, 12u);

  const auto unfinished = RunTool(kTorva, {"sheet", file, "Placed", "-o", Out("u.txt").string(), "--placement",
                                           "manual", "--heat-sinks", "RT,RT"});
  // Two of the four sinks are still without a place, which has its own code and writes nothing.
  EXPECT_EQ(unfinished.ExitCode, 5);
  EXPECT_NE(unfinished.Err.find("You are not finished selecting heat sink locations."), std::string::npos);
  EXPECT_FALSE(fs::exists(Out("u.txt")));

  // Fourteen units of three where the tables hold twelve: the placement ends by itself, refused.
  const auto whole = RunTool(kTorva, {"sheet", file, "Overheat", "-o", Out("w.txt").string(), "--placement", "manual",
                                      "--heat-sinks", "LT,LT,LT,LT,RT,RT,RT,RT,LA,LA,RA,RA"});
  // Also fewer places than sinks, but the code is 3 and not 5: this counts as a refused design,
  // not as an unfinished selection.
  EXPECT_EQ(whole.ExitCode, 3) << whole.Err;
}

TEST_F(TorvaSheet, AnOutputThatCannotBeWrittenKeepsTheOldFile) {
  const std::string file = Samples();
  fs::create_directories(Out("locked"));
  testing::WriteBytes(Out("locked") / "w.txt", {'o', 'l', 'd'});
  // Where the folder cannot be made read-only the write would succeed and prove nothing, so the
  // test is skipped.
  if (!testing::ProtectFromWriting(Out("locked"))) GTEST_SKIP() << "cannot protect a folder here";
  const auto run = RunTool(kTorva, {"sheet", file, "Warden WD-1", "-o", (Out("locked") / "w.txt").string()});
  // Protection is lifted before the checks so that the temporary folder can be removed whatever
  // they find. The flag goes first because Linux refuses a mode change on an immutable folder.
  testing::SetImmutable(Out("locked"), false);
  fs::permissions(Out("locked"), fs::perms::owner_all);
  EXPECT_EQ(run.ExitCode, 4);
  EXPECT_NE(run.Err.find("cannot write"), std::string::npos) << run.Err;
  EXPECT_EQ(testing::ReadText(Out("locked") / "w.txt"), "old");
}

}  // namespace
}  // namespace torva
