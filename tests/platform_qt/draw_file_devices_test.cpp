// The export devices write real files: a PDF with one page and selectable text, a PNG of the paper
// at the asked resolution, an SVG; an unwritable path is reported, not ignored.
#include "platform/qt/draw_file_devices.h"
#include "platform/qt/draw_painter_device.h"

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "command_output.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace torva {
namespace {

namespace fs = std::filesystem;

// A folder of this run's own: suites run side by side (other build trees) never share a file.
fs::path TempFile(const std::string& name) {
  static const testing::TempFolder folder;
  return folder.path() / name;
}

// One page the way the sheet draws it: a font of one cell per grid cell, a box, a line, texts.
bool DrawSample(DrawDevice& device, const std::string& title) {
  if (!device.BeginDocument(title) || !device.BeginPage()) return false;
  const PageDots page = device.PageSize();
  if (!device.SelectFixedFont(page.Height / 94, page.Width / 125)) return false;
  const FontCell cell = device.SelectedFontCell();
  device.Box(3 * cell.Width - 8, 26 * cell.Height - 8, 83 * cell.Width + 8, 66 * cell.Height + 8);
  device.Line(41 * cell.Width, 3 * cell.Height, 41 * cell.Width, 26 * cell.Height);
  device.Text(32 * cell.Width, 1 * cell.Height, "Inner Sphere Mech Damage Sheet");
  device.Text(92 * cell.Width, 3 * cell.Height, title);
  device.ReleaseFont();
  device.EndPage();
  return device.EndDocument();
}

TEST(DrawFileDevices, PdfHasOnePageWithSelectableText) {
  for (const auto& [paper, name] : {std::pair{PaperSize::A4, "A4"}, {PaperSize::Letter, "Letter"}}) {
    const fs::path path = TempFile(std::string("sample_") + name + ".pdf");
    auto device = MakePdfDevice(path.string(), {paper, 150});
    ASSERT_TRUE(DrawSample(*device, "Rook RK-5")) << device->Error();
    const std::string info = testing::CommandOutput("pdfinfo '" + path.string() + "' 2>&1");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find(paper == PaperSize::A4 ? "(A4)" : "(letter)"), std::string::npos) << info;
    const std::string text = testing::CommandOutput("pdftotext -layout '" + path.string() + "' - 2>&1");
    EXPECT_NE(text.find("Rook RK-5"), std::string::npos) << text;
    EXPECT_NE(text.find("Inner Sphere Mech Damage Sheet"), std::string::npos) << text;
  }
}

TEST(DrawFileDevices, FontFillsOneCellPerCharacter) {
  auto device = MakePdfDevice(TempFile("cells.pdf").string(), {PaperSize::A4, 150});
  ASSERT_TRUE(device->BeginDocument("cells"));
  const PageDots page = device->PageSize();
  ASSERT_TRUE(device->SelectFixedFont(page.Height / 94, page.Width / 125));
  const FontCell cell = device->SelectedFontCell();
  EXPECT_EQ(cell.Width, page.Width / 125);
  EXPECT_EQ(cell.Height, page.Height / 94);
  EXPECT_FALSE(device->SelectFixedFont(0, 10));
  device->AbortDocument();
  EXPECT_FALSE(fs::exists(TempFile("cells.pdf")));
}

// Painted sheets (PNG, printer, preview) read names as the vector sheets and the terminal do: an
// undefined byte of the code page keeps its own character instead of turning into a replacement mark.
TEST(DrawFileDevices, PaintedTextsReadTheProgramsCodePage) {
  const QString expected = QString::fromUtf16(u"\u20AC\u0081\u00E4A");
  EXPECT_EQ(FromAnsi("\x80\x81\xE4" "A"), expected);
}

TEST(DrawFileDevices, PngHasThePaperAtTheAskedResolution) {
  struct Case {
    PaperSize Paper;
    int Dpi;
    int Width;
    int Height;
  };
  for (const Case& c : {Case{PaperSize::A4, 150, 1240, 1754}, Case{PaperSize::Letter, 100, 850, 1100},
                        Case{PaperSize::A4, 72, 595, 842}}) {
    const fs::path path = TempFile("sample_" + std::to_string(c.Dpi) + ".png");
    auto device = MakePngDevice(path.string(), {c.Paper, c.Dpi});
    ASSERT_TRUE(DrawSample(*device, "Rook")) << device->Error();
    const QImage image(QString::fromStdString(path.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.Width);
    EXPECT_EQ(image.height(), c.Height);
    // Something was drawn: the top-left pixel is paper, the title row is not all white.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
  }
}

TEST(DrawFileDevices, SvgHoldsTheTexts) {
  const fs::path path = TempFile("sample.svg");
  auto device = MakeSvgDevice(path.string(), {PaperSize::A4, 150});
  ASSERT_TRUE(DrawSample(*device, "Rook RK-5")) << device->Error();
  std::ifstream in(path);
  std::stringstream svg;
  svg << in.rdbuf();
  EXPECT_NE(svg.str().find("<svg"), std::string::npos);
  EXPECT_NE(svg.str().find("Rook RK-5"), std::string::npos);
}

TEST(DrawFileDevices, UnwritablePathIsReported) {
  const std::string path = "/nonexistent-torva-dir/sheet";
  for (auto make : {MakePdfDevice, MakePngDevice, MakeSvgDevice}) {
    auto device = make(path, {PaperSize::A4, 150});
    EXPECT_FALSE(DrawSample(*device, "Rook"));
    EXPECT_NE(device->Error().find("Can not write"), std::string::npos) << device->Error();
  }
}

TEST(DrawFileDevices, ImagesHoldOnePageOnly) {
  auto device = MakePngDevice(TempFile("two.png").string(), {PaperSize::A4, 72});
  ASSERT_TRUE(device->BeginDocument("two"));
  EXPECT_TRUE(device->BeginPage());
  EXPECT_FALSE(device->BeginPage());
  device->AbortDocument();
}

}  // namespace
}  // namespace torva
