// Every text of an exported sheet lands on its grid cells, read back from the outside: the glyph
// boxes of the PDF as poppler reports them, the placement of every SVG text, and the ink of real
// renderings (poppler for PDF, librsvg for SVG, our own PNG) of long runs of characters. Character
// k of a text that starts at column c must stand within a quarter cell of column c + k.
#include <gtest/gtest.h>

#include "command_output.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../sheets/sample_designs.h"
#include "../support/run_tool.h"
#include "../support/temp_folder.h"
#include "text/ansi_text.h"
#include "platform/qt/draw_file_devices.h"
#include "platform/vector_sheet_device.h"
#include "sheets/record_sheet.h"
#include "platform/sheet_grid.h"
#include "platform/text_grid_device.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::ShellQuoted;
using testing::TempFolder;

// The page margin, a quarter inch, in the dots of the vector devices. Device dot (0, 0) lies this
// far from the paper's left and top edges, so positions measured on the paper must have it taken
// off first.
constexpr double kMarginDots = kVectorDotsPerInch / 4.0;

// The cells of the sheet font on a device's page at zoom 1, in the device's dots.
struct Grid {
  double CellWidth;
  double CellHeight;
};

// The division is done in whole numbers before the cast, because a cell is a whole number of dots.
// A page 2400 dots wide with 125 columns has cells of 19 dots, not 19.2, and its last 25 dots
// belong to no column. Dividing as doubles would let the expected positions drift away from the
// drawn ones along a row.
Grid GridOf(const DrawDevice& device) {
  const PageDots page = device.PageSize();
  return {static_cast<double>(page.Width / kSheetColumns), static_cast<double>(page.Height / kSheetRows)};
}

// The texts the renderer draws, in drawing order, in cells.
std::vector<TextGridDevice::TextItem> TextsOf(MechEditSession& session) {
  // The grid device records each text with its column and row, so the same renderer that draws the
  // exports also supplies the expected positions. The tests therefore judge the output devices,
  // not the wording of the sheet.
  TextGridDevice grid;
  grid.BeginDocument(session.MechName);
  grid.BeginPage();
  DrawRecordSheet(grid, kNoWindow, 1.0f, false, session);
  return grid.Texts();
}

// What the sheet says cell by cell: its texts laid on the grid in drawing order.
std::vector<std::string> Cells(MechEditSession& session) {
  // Every row starts as blanks at full width, so callers can index any cell of the grid. Where two
  // texts overlap, the one drawn later wins.
  std::vector<std::string> rows(kSheetRows, std::string(kSheetColumns, ' '));
  for (const auto& item : TextsOf(session))
    for (std::size_t k = 0; k < item.Text.size(); ++k) {
      // One byte of the text takes one cell. Characters that fall off the grid are dropped by the
      // check below, which also keeps the indexing in range.
      const int column = item.Column + static_cast<int>(k);
      if (item.Row >= 0 && item.Row < kSheetRows && column >= 0 && column < kSheetColumns)
        rows[static_cast<std::size_t>(item.Row)][static_cast<std::size_t>(column)] = item.Text[k];
    }
  return rows;
}

// The result of DrawRecordSheet is ignored here: only a failure of the device makes this false.
bool Export(FileDrawDevice& device, MechEditSession& session) {
  if (!device.BeginDocument(session.MechName) || !device.BeginPage()) return false;
  DrawRecordSheet(device, kNoWindow, 1.0f, false, session);
  device.EndPage();
  return device.EndDocument();
}

// "&amp;" must be replaced last: "&amp;lt;" stands for the text "&lt;", and doing it first would
// turn that into "<". The search resumes one past each replacement, so a restored "&" is not read
// again as the start of another entity, and "&amp;amp;" ends as "&amp;".
std::string Unescaped(std::string text) {
  for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
      text.replace(at, std::string(entity).size(), c);
  return text;
}

// The elements <name ...>text</name> of a markup file, each as its opening tag and its text.
struct Element {
  // Runs from "<" up to, but without, the closing ">".
  std::string Tag;
  std::string Text;
  // A missing attribute gives an empty string, on which std::stod throws, so a malformed element
  // fails the test instead of counting as zero.
  double Number(const std::string& attribute) const { return std::stod(Attribute(attribute)); }
  std::string Attribute(const std::string& attribute) const {
    // The leading space makes the whole name match: asking for "size" does not find the end of
    // font-size="12".
    const std::string key = " " + attribute + "=\"";
    const auto at = Tag.find(key);
    if (at == std::string::npos) return "";
    const auto start = at + key.size();
    return Tag.substr(start, Tag.find('"', start) - start);
  }
};

// A plain scan, not a parser: it finds elements that have at least one attribute, since the space
// after the name is part of the search, and it expects no element of the same name nested inside.
// That space also keeps "<text " from matching a longer name such as "<textPath ". An element that
// is cut off ends the scan, and those found before it are returned.
std::vector<Element> Elements(const std::string& markup, const std::string& name) {
  std::vector<Element> found;
  const std::string open = "<" + name + " ", close = "</" + name + ">";
  for (auto at = markup.find(open); at != std::string::npos; at = markup.find(open, at + 1)) {
    const auto tagEnd = markup.find('>', at);
    const auto end = markup.find(close, tagEnd);
    if (tagEnd == std::string::npos || end == std::string::npos) break;
    found.push_back({markup.substr(at, tagEnd - at), Unescaped(markup.substr(tagEnd + 1, end - tagEnd - 1))});
  }
  return found;
}

using Design = std::function<std::unique_ptr<MechEditSession>()>;
// Holds functions rather than sessions, because drawing takes a session by non-const reference;
// each case builds a fresh one.
const std::vector<std::pair<const char*, Design>> kDesigns = {
    {"Warden", testing::Warden}, {"Skirmisher", testing::Skirmisher}, {"Strider", testing::Strider},
    {"Kestrel", testing::Kestrel}, {"Bastion", testing::Bastion}};
const std::vector<std::pair<PaperSize, const char*>> kPapers = {{PaperSize::A4, "A4"}, {PaperSize::Letter, "Letter"}};

// Checks both ways: each word poppler reports on the grid must match the cells beneath it, and
// each word start on the grid must have been reported. The second half catches text that is
// missing from the PDF, which the first cannot notice.
TEST(SheetTextPlacement, EveryPdfWordStandsOnItsCells) {
  TempFolder folder;
  for (const auto& [paper, paperName] : kPapers)
    for (const auto& [designName, make] : kDesigns) {
      SCOPED_TRACE(std::string(designName) + " on " + paperName);
      auto session = make();
      const std::vector<std::string> cells = Cells(*session);
      const fs::path path = folder / (std::string(designName) + paperName + ".pdf");
      auto device = MakePdfDevice(path.string(), {paper, 150});
      ASSERT_TRUE(Export(*device, *session)) << device->Error();
      const Grid grid = GridOf(*device);
      // Poppler reports boxes in points, 72 to the inch, so margin and cell sizes are converted
      // from vector dots to points before comparing.
      const double points = 72.0 / kVectorDotsPerInch;
      const double cell = grid.CellWidth * points;

      const std::string boxes = testing::CommandOutput("pdftotext -bbox " + ShellQuoted(path.string()) + " - 2>&1");
      // Where the grid's words begin (row, column); each must be found in the PDF.
      std::set<std::pair<int, int>> expected, seen;
      // A word starts at a filled cell with a blank, or the edge of the grid, to its left: "OK
      // go" at column 0 gives columns 0 and 4.
      for (int r = 0; r < kSheetRows; ++r)
        for (int c = 0; c < kSheetColumns; ++c)
          if (cells[r][c] != ' ' && (c == 0 || cells[r][c - 1] == ' ')) expected.insert({r, c});
      for (const Element& word : Elements(boxes, "word")) {
        const double xMin = word.Number("xMin"), yMin = word.Number("yMin"), xMax = word.Number("xMax"),
                     yMax = word.Number("yMax");
        const std::string& text = word.Text;
        const double column = (xMin - kMarginDots * points) / cell;
        // The middle of the glyph box decides the row, since its top or bottom may reach into a
        // neighbouring row. A middle 2.5 cells below the margin is row 2.
        const int row = static_cast<int>(std::floor(((yMin + yMax) / 2 - kMarginDots * points) / (grid.CellHeight * points)));
        const int first = static_cast<int>(std::lround(column));
        ASSERT_GE(row, 0) << text;
        if (row >= kSheetRows) continue;  // runs on below the page's last row, where the grid ends
        seen.insert({row, first});
        // The first character on its column, the last one's end on the column after it.
        EXPECT_LE(std::abs(column - first), 0.25) << text << " starts at column " << column;
        const double end = (xMax - kMarginDots * points) / cell;
        // A word of four letters from column 10 must end at column 14, give or take a quarter.
        // Checking the end as well as the start catches a wrong advance that adds up along the
        // word.
        EXPECT_LE(std::abs(end - (first + static_cast<double>(text.size()))), 0.25)
            << text << " from column " << first << " ends at " << end;
        // Must hold before the next check, where a negative column cast to std::size_t would
        // become a huge index.
        ASSERT_GE(first, 0) << text;
        EXPECT_EQ(Utf8ToAnsi(text), cells[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(first), text.size()))
            << "row " << row << " column " << first;
      }
      for (const auto& [r, c] : expected)
        EXPECT_EQ(seen.count({r, c}), 1u) << "the word at row " << r << " column " << c << " is not in the PDF";
    }
}

// Pairs the n-th text element with the n-th text the renderer drew, so it relies on the SVG
// keeping the drawing order.
TEST(SheetTextPlacement, EverySvgTextIsPlacedAndScaledToItsCells) {
  TempFolder folder;
  for (const auto& [paper, paperName] : kPapers)
    for (const auto& [designName, make] : kDesigns) {
      SCOPED_TRACE(std::string(designName) + " on " + paperName);
      auto session = make();
      const auto drawn = TextsOf(*session);
      auto device = MakeSvgDevice("", {paper, 150});
      ASSERT_TRUE(Export(*device, *session)) << device->Error();
      const Grid grid = GridOf(*device);
      const std::string& svg = device->Document();
      std::size_t texts = 0;
      for (const Element& element : Elements(svg, "text")) {
        // Guards the index into drawn when the SVG has more texts than the renderer drew; the
        // count after the loop catches too few.
        ASSERT_LT(texts, drawn.size());
        const double size = element.Number("font-size");
        double scale = 0, x = 0, baseline = 0;
        // The matrix may stretch a text only horizontally; its last two numbers are the start and
        // the baseline. Any other form of transform yields fewer than three numbers and stops the
        // test.
        ASSERT_EQ(std::sscanf(element.Attribute("transform").c_str(), "matrix(%lf 0 0 1 %lf %lf)", &scale, &x, &baseline), 3)
            << element.Tag;
        const std::string text = Utf8ToAnsi(element.Text);
        const TextGridDevice::TextItem& cell = drawn[texts];
        EXPECT_EQ(text, cell.Text);
        EXPECT_LE(std::abs(x / grid.CellWidth - cell.Column), 0.25) << text;
        // The baseline lies inside the text's own row, so rounding down gives that row.
        EXPECT_EQ(static_cast<int>(std::floor(baseline / grid.CellHeight)), cell.Row) << text;
        // The face's advance, scaled, is the cell: no drift along the text.
        const double drift = static_cast<double>(text.size()) * std::abs(scale * kFixedAdvanceShare * size - grid.CellWidth);
        // The error per character is multiplied by the length. With a cell of 20 dots the limit is
        // 5 dots, so a text of 100 characters may be off by 0.05 dot per character.
        EXPECT_LE(drift, 0.25 * grid.CellWidth) << text;
        ++texts;
      }
      EXPECT_EQ(texts, drawn.size());
      EXPECT_NE(svg.find("xml:space=\"preserve\""), std::string::npos);
    }
}

// A page of test lines drawn as the sheet draws: long runs of characters from chosen columns.
struct TestLine {
  int Column;
  int Row;
  std::string Text;
};
// The runs of "o" leave one separate blob per cell, so every character can be measured alone; two
// of them end at column 125 (0 + 125 and 37 + 88). The table heading has long gaps, which shift
// its last word if blanks lose their width.
const std::vector<TestLine> kLines = {
    {0, 2, std::string(125, 'o')},
    {5, 10, "Weapons:                       Heat  Damage  Short  Medium  Long"},
    {37, 20, std::string(88, 'o')},
    {86, 40, "28 Ammo explosion, avoid on 8+"},
    {3, 93, std::string(60, 'o')},
};

bool DrawLines(FileDrawDevice& device) {
  if (!device.BeginDocument("lines") || !device.BeginPage()) return false;
  const PageDots page = device.PageSize();
  if (!device.SelectFixedFont(page.Height / kSheetRows, page.Width / kSheetColumns)) return false;
  const FontCell cell = device.SelectedFontCell();
  // Positions come from the cell the device reports, while the check uses GridOf. If the two
  // differed by one dot, a text at column 37 would start 37 dots off.
  for (const TestLine& line : kLines) device.Text(line.Column * cell.Width, line.Row * cell.Height, line.Text);
  device.ReleaseFont();
  device.EndPage();
  return device.EndDocument();
}

// Where the ink of one row of a rendering lies: runs of pixel columns with any dark pixel.
std::vector<std::pair<int, int>> InkRuns(const QImage& image, int top, int bottom) {
  // Both ends of a run are inclusive: ink in columns 3, 4, 5 and 9 gives (3, 5) and (9, 9).
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  // Goes one step past the last column, where no pixel is read and ink stays false, so that a run
  // touching the right edge is closed too.
  for (int x = 0; x <= image.width(); ++x) {
    bool ink = false;
    for (int y = std::max(top, 0); x < image.width() && y < std::min(bottom, image.height()) && !ink; ++y)
      ink = qGray(image.pixel(x, y)) < 128;
    if (ink && start < 0) start = x;
    if (!ink && start >= 0) {
      runs.emplace_back(start, x - 1);
      start = -1;
    }
  }
  return runs;
}

// Checks the rendering of kLines: every "o" is one blob centred in its cell, and every other
// text's ink begins and ends within its cells.
void ExpectLinesOnGrid(const QImage& image, double dotsToPixels, const Grid& grid, double originDots) {
  // The factor dotsToPixels turns device dots into pixels of the image, and originDots is the
  // margin in device dots. A failed ASSERT leaves only this function, so the calling test goes on
  // with its next rendering.
  ASSERT_FALSE(image.isNull());
  const double cell = grid.CellWidth * dotsToPixels;
  const double origin = originDots * dotsToPixels;
  for (const TestLine& line : kLines) {
    SCOPED_TRACE("the line at row " + std::to_string(line.Row));
    const int top = static_cast<int>(std::lround(originDots * dotsToPixels + line.Row * grid.CellHeight * dotsToPixels));
    const int bottom = static_cast<int>(std::lround(top + grid.CellHeight * dotsToPixels));
    const auto runs = InkRuns(image, top, bottom);
    ASSERT_FALSE(runs.empty());
    if (line.Text.find_first_not_of('o') == std::string::npos) {
      // Blobs are paired with characters by index, so a merged, split or lost one would make every
      // later comparison meaningless.
      ASSERT_EQ(runs.size(), line.Text.size());
      for (std::size_t k = 0; k < runs.size(); ++k) {
        // The last pixel is inclusive, hence the + 1: a run from 10 to 13 covers 10 up to 14, and
        // its centre is 12.
        const double centre = (runs[k].first + runs[k].second + 1) / 2.0;
        const double expected = origin + (line.Column + static_cast<double>(k) + 0.5) * cell;
        EXPECT_LE(std::abs(centre - expected), 0.25 * cell) << "circle " << k << " at " << centre << ", cell at " << expected;
      }
    } else {
      const double left = origin + line.Column * cell;
      const double right = origin + (line.Column + static_cast<double>(line.Text.size())) * cell;
      // Letters do not fill their cells, so the limits are uneven: ink may begin from a quarter
      // cell before the first cell to half a cell into it, and may end from a whole cell short to
      // a quarter cell beyond.
      EXPECT_GE(runs.front().first, left - 0.25 * cell);
      EXPECT_LE(runs.front().first, left + 0.5 * cell);
      EXPECT_LE(runs.back().second + 1, right + 0.25 * cell);
      EXPECT_GE(runs.back().second + 1, right - cell);
    }
  }
}

// Poppler and librsvg render the files independently of the Qt devices. Both resolutions must give
// the same grid once dots are scaled to pixels.
TEST(SheetTextPlacement, RenderedPdfAndSvgKeepLongRunsOnTheGrid) {
  TempFolder folder;
  for (const auto& [paper, paperName] : kPapers)
    for (const int dpi : {150, 300}) {
      SCOPED_TRACE(std::string(paperName) + " rendered at " + std::to_string(dpi) + " dpi");
      const double dotsToPixels = static_cast<double>(dpi) / kVectorDotsPerInch;
      const fs::path pdf = folder / "lines.pdf", svg = folder / "lines.svg";
      auto pdfDevice = MakePdfDevice(pdf.string(), {paper, 150});
      ASSERT_TRUE(DrawLines(*pdfDevice)) << pdfDevice->Error();
      const std::string pdfImage = (folder / "pdf").string();
      // With -singlefile, pdftoppm adds only ".png" to the given name and no page number, which is
      // the name opened below.
      ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(dpi) + " -singlefile -png " + ShellQuoted(pdf.string()) + " " +
                             ShellQuoted(pdfImage))
                                .c_str()),
                0)
          << "poppler's pdftoppm must be installed (scripts/install-deps.sh)";
      ExpectLinesOnGrid(QImage(QString::fromStdString(pdfImage + ".png")), dotsToPixels, GridOf(*pdfDevice), kMarginDots);

      auto svgDevice = MakeSvgDevice(svg.string(), {paper, 150});
      ASSERT_TRUE(DrawLines(*svgDevice)) << svgDevice->Error();
      const std::string svgImage = (folder / "svg.png").string();
      // The white background matters: qGray ignores alpha, so transparent black pixels would count
      // as ink. The resolution is set for both directions.
      ASSERT_EQ(std::system(("rsvg-convert -d " + std::to_string(dpi) + " -p " + std::to_string(dpi) + " -b white -o " +
                             ShellQuoted(svgImage) + " " + ShellQuoted(svg.string()))
                                .c_str()),
                0)
          << "librsvg's rsvg-convert must be installed (scripts/install-deps.sh)";
      ExpectLinesOnGrid(QImage(QString::fromStdString(svgImage)), dotsToPixels, GridOf(*svgDevice), kMarginDots);
    }
}

TEST(SheetTextPlacement, PngKeepsLongRunsOnTheGridAtEveryResolution) {
  TempFolder folder;
  for (const auto& [paper, paperName] : kPapers)
    for (const int dpi : {150, 200, 300}) {
      SCOPED_TRACE(std::string(paperName) + " at " + std::to_string(dpi) + " dpi");
      const fs::path png = folder / "lines.png";
      auto device = MakePngDevice(png.string(), {paper, dpi});
      ASSERT_TRUE(DrawLines(*device)) << device->Error();
      // The image's pixels are the device's own dots, so the factor is 1. The margin keeps its
      // fraction: at 150 dpi it is 37.5 dots.
      ExpectLinesOnGrid(QImage(QString::fromStdString(png.string())), 1.0, GridOf(*device), dpi / 4.0);
    }
}

}  // namespace
}  // namespace torva
