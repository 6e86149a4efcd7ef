// `torva sheet` refusing honestly and naming files and titles right: a refused design writes
// nothing (or, asked for, a marked sheet), --all lists the refused at the end, names keep their
// letters in file names and titles, the --dpi range and a font that cannot be made; a batch on
// every core says and writes exactly what one thread does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../sheets/sample_designs.h"
#include "../support/mech_files.h"
#include "../support/run_tool.h"
#include "files/design_record.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::RunTool;
using testing::TempFolder;

// Runs the built torva program's sheet command against a DESIGNS.MEC in a temporary folder and
// judges it from outside, by exit code, error text and the files left behind. A test packs its
// designs into records, the fixture's Write puts them in the one input file, and outputs go to
// paths made by Out. NamesIn and ReadText then compare folder listings and file contents with
// exact expectations. The last test sets two whole runs against each other instead, since there
// the rule is that the thread count must not show.
const std::string kTorva = "apps/torva/torva";

// The gun alone outweighs the 20-ton design by 10 tons, so the refusal does not hang on engine or
// armour weight. This kind of refusal leaves no sheet even when marked ones are asked for.
std::unique_ptr<MechEditSession> Overweight() {
  auto s = testing::NewDesign("Anchor", InnerSphereMech, 20, 1, 10);
  s->IE.Insert(45, "RT");  // Long Tom, 30 tons
  testing::Settle(*s);
  return s;
}

// Only the name varies; the design itself prints without refusal, so a run over these can expect
// exit code 0.
std::unique_ptr<MechEditSession> Named(const std::string& name) {
  auto s = testing::NewDesign(name, ClanMech, 35, 5, 10);
  testing::Settle(*s);
  return s;
}

// Directory iteration has no fixed order, so the names are sorted by byte value before they are
// compared: capitals come before small letters. A folder that was never created makes the iterator
// throw, which fails the test.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class TorvaSheetBatch : public ::testing::Test {
 protected:
  // The file name is fixed, so a second call in the same test replaces the first set of records.
  std::string Write(const std::vector<MECH_INFO_STRUCT_3>& records) {
    const auto path = folder_ / "DESIGNS.MEC";
    testing::WriteBytes(path, testing::FileOf(records));
    return path.string();
  }
  fs::path Out(const std::string& name) const { return folder_ / name; }
  // GoogleTest builds a new fixture object for each test, so files of one test are not seen by the
  // next.
  TempFolder folder_;
};

TEST_F(TorvaSheetBatch, ARefusedSheetIsNotWrittenUnlessAskedForMarked) {
  const std::string file = Write({BuildRecord(*testing::UnplaceableDoubles())});
  for (const char* format : {"txt", "pdf", "svg", "png"}) {
    SCOPED_TRACE(format);
    const fs::path target = Out(std::string("o.") + format);
    // An old file is planted first, so that the later check tells a target left alone from one
    // that was emptied, deleted or replaced.
    testing::WriteBytes(target, {'o', 'l', 'd'});
    const auto skipped = RunTool(kTorva, {"sheet", file, "Overheat", "-o", target.string()});
    EXPECT_EQ(skipped.ExitCode, 3);
    // (A leak checker may add its report after the message.)
    EXPECT_EQ(skipped.Err.rfind("Current design splits heat sinks among locations.  Can not print.\n", 0), 0u) << skipped.Err;
    EXPECT_EQ(ReadText(target), "old");  // the last good sheet stays as it was
  }
  // Listing the whole folder also catches a stray temporary file left beside the targets.
  EXPECT_EQ(NamesIn(folder_.path()), (std::vector<std::string>{"DESIGNS.MEC", "o.pdf", "o.png", "o.svg", "o.txt"}));

  const auto marked = RunTool(kTorva, {"sheet", file, "Overheat", "-o", Out("m.txt").string(), "--refused", "mark"});
  // Writing the marked sheet does not turn the refusal into a success: the code stays 3.
  EXPECT_EQ(marked.ExitCode, 3);
  const std::string grid = ReadText(Out("m.txt"));
  EXPECT_EQ(grid.substr(0, grid.find('\n')), std::string(28, ' ') + "Illegal mech: design splits heat sinks");
  const auto pdf = RunTool(kTorva, {"sheet", file, "Overheat", "-o", Out("m.pdf").string(), "--refused", "mark"});
  EXPECT_EQ(pdf.ExitCode, 3);
  // The text is looked for in the raw bytes as a PDF string with its Tj show operator, so this
  // holds only while the page content is stored uncompressed.
  EXPECT_NE(ReadText(Out("m.pdf")).find("(Illegal mech: design splits heat sinks) Tj"), std::string::npos);

  const auto forced = RunTool(kTorva, {"sheet", file, "Overheat", "-o", Out("f.txt").string(), "--force"});
  EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
  // Forced and marked sheets are the same text, mark line included; only the exit code tells them
  // apart, 0 against 3.
  EXPECT_EQ(ReadText(Out("f.txt")), grid);
}

TEST_F(TorvaSheetBatch, AllWritesTheOthersAndListsTheRefusedAtTheEnd) {
  const std::string file = Write({BuildRecord(*testing::Kestrel()), BuildRecord(*testing::UnplaceableDoubles()),
                                  testing::PlainRecord("Broken", 7), BuildRecord(*Overweight()),
                                  BuildRecord(*testing::Warden())});
  const auto run = RunTool(kTorva, {"sheet", file, "--all", "-o", Out("sheets").string(), "--format", "svg"});
  EXPECT_EQ(run.ExitCode, 3);
  // The whole error text is compared, so order counts: the damaged record is reported by itself
  // and is not among the 2 refused, which follow in file order.
  EXPECT_EQ(run.Err,
            "Broken: damaged design: MechTonnage 7\n"
            "torva: 2 designs refused, not written:\n"
            "  Overheat: Current design splits heat sinks among locations.  Can not print.\n"
            "  Anchor: Your mech tonnage exceeds design tonnage.\n");
  EXPECT_EQ(NamesIn(Out("sheets")), (std::vector<std::string>{"Kestrel KS-L.svg", "Warden WD-1.svg"}));

  const auto marked = RunTool(kTorva, {"sheet", file, "--all", "-o", Out("marked").string(), "--format", "txt",
                                       "--refused", "mark"});
  EXPECT_EQ(marked.ExitCode, 3);
  EXPECT_NE(marked.Err.find("torva: 2 designs refused, written marked as illegal:\n"), std::string::npos) << marked.Err;
  // The overweight design is refused before drawing: there is no sheet to mark.
  EXPECT_EQ(NamesIn(Out("marked")), (std::vector<std::string>{"Kestrel KS-L.txt", "Overheat.txt", "Warden WD-1.txt"}));
}

TEST_F(TorvaSheetBatch, NamesKeepTheirLettersInFileNamesAndTitles) {
  // The literal is split because a hex escape swallows every hex digit after it, and the f of
  // "fin" would be read as part of \xA4.
  const std::string grafin = "Gr\xC3\xA4" "fin";
  const std::string file = Write({BuildRecord(*Named(grafin)), BuildRecord(*Named("Se\xC3\xB1or/\xC3\x89lan")),
                                  BuildRecord(*Named("Tab\tbed")), BuildRecord(*Named("tab_BED"))});
  const auto run = RunTool(kTorva, {"sheet", file, "--all", "-o", Out("sheets").string()});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // A slash or tab becomes an underscore. "Tab_bed" and "tab_BED" then differ only in case and
  // would be one file on a case-insensitive file system, so the later one gets " (2)".
  EXPECT_EQ(NamesIn(Out("sheets")), (std::vector<std::string>{grafin + ".pdf", "Se\xC3\xB1or_\xC3\x89lan.pdf",
                                                              "Tab_bed.pdf", "tab_BED (2).pdf"}));
  const fs::path pdf = Out("sheets") / (grafin + ".pdf");
  ASSERT_EQ(std::system(("pdfinfo " + testing::ShellQuoted(pdf.string()) + " > " +
                         testing::ShellQuoted(Out("info").string()))
                            .c_str()),
            0);
  EXPECT_NE(ReadText(Out("info")).find("Title:           " + grafin + "\n"), std::string::npos) << ReadText(Out("info"));

  ASSERT_EQ(RunTool(kTorva, {"sheet", file, grafin, "-o", Out("g.svg").string()}).ExitCode, 0);
  EXPECT_NE(ReadText(Out("g.svg")).find("<title>" + grafin + "</title>"), std::string::npos);
  ASSERT_EQ(RunTool(kTorva, {"sheet", file, grafin, "-o", Out("g.png").string(), "--dpi", "72"}).ExitCode, 0);
  // A PNG text chunk holds Latin-1: the name's one byte per letter, not its UTF-8 read as Latin-1.
  EXPECT_NE(ReadText(Out("g.png")).find(std::string("Title\0Gr\xE4" "fin", 11)), std::string::npos);
}

TEST_F(TorvaSheetBatch, DpiHasASaneRangeAndAMissingFontIsAnError) {
  const std::string file = Write({BuildRecord(*testing::Kestrel())});
  // 71 and 601 lie just outside the limits, and "many" is no number at all; each must get the same
  // message and leave no file.
  for (const char* dpi : {"10", "71", "601", "many"}) {
    const auto run = RunTool(kTorva, {"sheet", file, "Kestrel KS-L", "-o", Out("k.png").string(), "--dpi", dpi});
    EXPECT_NE(run.ExitCode, 0) << dpi;
    EXPECT_NE(run.Err.find("72 to 600 dots per inch"), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(Out("k.png")));
  }
  // Both limits are themselves allowed.
  for (const char* dpi : {"72", "600"})
    EXPECT_EQ(RunTool(kTorva, {"sheet", file, "Kestrel KS-L", "-o", Out("k.png").string(), "--dpi", dpi}).ExitCode, 0) << dpi;

  // Without any font on the system the image device cannot make the sheet font.
  std::ofstream(Out("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  // The variable is set in front of the command, so it reaches this one process and not the test
  // program or later runs.
  const std::string command = "FONTCONFIG_FILE=" + testing::ShellQuoted(Out("fonts.conf").string()) + " " +
                              testing::ShellQuoted(std::string(TORVA_BINARY_DIR) + "/" + kTorva) + " sheet " +
                              testing::ShellQuoted(file) + " 'Kestrel KS-L' -o " +
                              testing::ShellQuoted(Out("nofont.png").string()) + " 2> " +
                              testing::ShellQuoted(Out("err").string());
  const int status = std::system(command.c_str());
  // std::system returns a wait status on POSIX, from which the exit code has to be extracted.
  EXPECT_EQ(WEXITSTATUS(status), 6);
  // rfind with position 0 can match only at the start, so this is a prefix test that tolerates
  // further output.
  EXPECT_EQ(ReadText(Out("err")).rfind("A necessary printing font could not be created!\n", 0), 0u) << ReadText(Out("err"));
  EXPECT_FALSE(fs::exists(Out("nofont.png")));
}

TEST_F(TorvaSheetBatch, EveryCoreWritesAndSaysWhatOneThreadDoes) {
  std::vector<MECH_INFO_STRUCT_3> records;
  for (int i = 0; i < 6; ++i) {
    records.push_back(BuildRecord(*testing::Warden()));
    records.push_back(BuildRecord(*testing::Skirmisher()));
    records.push_back(BuildRecord(*testing::UnplaceableDoubles()));
    records.push_back(testing::PlainRecord("Broken " + std::to_string(i), 7));
    // The remainder makes each of three names occur twice, and the other designs repeat six times,
    // so the numbering of equal names must not depend on which thread finishes first.
    records.push_back(BuildRecord(*Named("Gr\xC3\xA4" "fin " + std::to_string(i % 3))));
  }
  const std::string file = Write(records);
  for (const char* format : {"txt", "pdf", "svg", "png"}) {
    SCOPED_TRACE(format);
    const std::string one = Out(std::string("one-") + format).string(), many = Out(std::string("many-") + format).string();
    const auto single = RunTool(kTorva, {"sheet", file, "--all", "-o", one, "--format", format, "--jobs", "1", "--dpi", "72"});
    const auto parallel = RunTool(kTorva, {"sheet", file, "--all", "-o", many, "--format", format, "--jobs", "8", "--dpi", "72"});
    EXPECT_EQ(single.ExitCode, 3);
    EXPECT_EQ(parallel.ExitCode, single.ExitCode);
    EXPECT_EQ(parallel.Err, single.Err);
    const auto names = NamesIn(one);
    // Six rounds with three printable designs each give 18 sheets; the refused and the damaged
    // record add none. Without this check two empty folders would pass as equal.
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(NamesIn(many), names);
    // Files are compared byte for byte, so anything that varies between runs, such as a creation
    // time, would fail here.
    for (const std::string& name : names) EXPECT_EQ(ReadText(fs::path(many) / name), ReadText(fs::path(one) / name)) << name;
  }
}

}  // namespace
}  // namespace torva
