// Hit circles and the text grid device the tests and the ".txt" export draw on.
#include "sheets/sheet_canvas.h"

#include <gtest/gtest.h>

#include "platform/text_grid_device.h"

namespace torva {
namespace {

// These tests draw circles, texts, lines and boxes through a canvas and read back the characters
// that land on the text grid. The helper makes one canvas cell equal one grid cell, so canvas
// columns and rows can be compared directly with grid positions. The canvas keeps only a pointer
// to the device, which must therefore outlive it.
SheetCanvas CanvasOn(TextGridDevice& device) {
  SheetCanvas canvas;
  canvas.CellWidth = canvas.CellHeight = TextGridDevice::kDotsPerCell;
  canvas.Device = &device;
  return canvas;
}

TEST(DrawCircles, FullRowsOfTenThenSingleCircles) {
  struct Case {
    int Count;
    std::vector<std::string> Rows;  // rows 5, 6, 7 from column 10
    std::size_t Texts;
  };
  // A full row is drawn as one text of ten circles and the remainder as one text per circle: 23
  // gives 2 + 3 = 5 texts, while 7 gives 7.
  for (const Case& c : {Case{0, {"", "", ""}, 0}, Case{10, {"oooooooooo", "", ""}, 1},
                        Case{23, {"oooooooooo", "oooooooooo", "ooo"}, 5}, Case{7, {"ooooooo", "", ""}, 7}}) {
    TextGridDevice device;
    DrawCircles(CanvasOn(device), c.Count, 10, 5);
    for (int i = 0; i < 3; ++i) {
      std::string_view row = device.RowText(5 + i).substr(10);
      while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
      EXPECT_EQ(row, c.Rows[static_cast<std::size_t>(i)]) << c.Count << " row " << i;
    }
    EXPECT_EQ(device.Texts().size(), c.Texts) << c.Count;
  }
}

TEST(TextGridDevice, BoxesCoverWhatLiesInsideAndOutlineTheirCornerCells) {
  TextGridDevice device;
  const SheetCanvas canvas = CanvasOn(device);
  canvas.Text(2, 1, "hidden");
  canvas.Line(4, 0, 4, 4);
  // Order matters here: the box blanks the text and line already inside it, while the text drawn
  // afterwards stays visible.
  canvas.Box(1, 1, 8, 3);
  canvas.Text(3, 2, "in");
  // The box encloses rows 1 to 3 whole: its bottom border runs just above row 4.
  EXPECT_EQ(device.RowText(0).substr(0, 10), "    |     ");
  // The line at column 4 meets the border here, so the crossing shows as a plus sign.
  EXPECT_EQ(device.RowText(1).substr(0, 10), " +--+---+ ");
  EXPECT_EQ(device.RowText(2).substr(0, 10), " | in   | ");
  EXPECT_EQ(device.RowText(3).substr(0, 10), " |      | ");
  EXPECT_EQ(device.RowText(4).substr(0, 10), " +--+---+ ");
  EXPECT_EQ(device.RowText(5).substr(0, 10), "          ");
  ASSERT_EQ(device.Boxes().size(), 1u);
  EXPECT_EQ(device.Boxes()[0].Column2, 8);
}

TEST(TextGridDevice, TextOutsideTheGridIsKeptInTheListButNotOnThePage) {
  TextGridDevice device;
  const SheetCanvas canvas = CanvasOn(device);
  canvas.Text(120, 0, "clipped here");
  canvas.Text(3, 94, "below the page");
  canvas.Text(-2, 5, "xyz");
  // The grid is 125 columns wide, so only five characters fit from column 120.
  EXPECT_EQ(device.RowText(0).substr(120), "clipp");
  // Starting at column -2, the first two letters fall off the left edge and "z" lands in column 0.
  EXPECT_EQ(device.RowText(5).substr(0, 2), "z ");
  EXPECT_EQ(device.Texts().size(), 3u);
  EXPECT_EQ(device.Texts()[1].Row, 94);
  const std::string picture = device.Picture();
  // Each of the 94 rows, 0 to 93, ends in a newline, blank rows included; row 94 is the first
  // below the page.
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '\n'), 94);
  EXPECT_EQ(picture.substr(0, 126), std::string(120, ' ') + "clipp\n");  // no trailing blanks kept
}

}  // namespace
}  // namespace torva
