// Texts on a painter device: gathered into runs of glyphs (as the drawing surface draws them) they
// leave dot for dot what they leave drawn one by one, whatever is drawn between them (boxes that
// cover them, lines, another face, the device's own font), spaces and every byte of the code page
// included.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "platform/qt/draw_painter_device.h"
#include "qt_test_support.h"

namespace torva {
namespace {

// Compares pictures of the same drawing made with and without gathering. Drawn paints each one on
// a fresh white image of this size through its own painter and device, so no font or waiting text
// carries over from one picture to the next. The first test compares the two modes over a table of
// drawings, and the second looks at the image before and after a flush.
constexpr PageDots kPage{640, 240};

QImage Drawn(bool gathered, const std::function<void(QtPainterDevice&)>& draw) {
  QImage image(kPage.Width, kPage.Height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  QtPainterDevice device(painter, kPage, 1);
  device.GatherTexts(gathered);
  draw(device);
  // FlushTexts is not called here, so switching gathering off has to draw the texts still waiting;
  // otherwise the gathered picture would lack its last ones.
  device.GatherTexts(false);
  return image;
}

// The range leaves out its end, and the counter is an int because a char could not reach 256:
// EveryByte(224, 256) gives the 32 bytes 224 to 255.
std::string EveryByte(int from, int to) {
  std::string bytes;
  for (int byte = from; byte < to; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

class PainterTextsTest : public QtTest {};

TEST_F(PainterTextsTest, GatheredTextsLeaveTheDotsOfTextsDrawnOneByOne) {
  struct Case {
    const char* What;
    std::function<void(QtPainterDevice&)> Draw;
  };
  const Case cases[] = {
      {"texts with spaces in one face",
       [](QtPainterDevice& d) {
         d.SelectFixedFont(14, 8);
         d.Text(10, 10, "Armor  Points:   24");
         d.Text(10, 24, " leading and trailing ");
         // With cells 14 high, the line at 24 reaches down to 37 and this one starts at 27, so
         // their cells overlap.
         d.Text(13, 27, "overlapping the line above");
       }},
      {"every byte of the code page",
       [](QtPainterDevice& d) {
         d.SelectFixedFont(12, 7);
         // Eight rows of 32 bytes make up all 256 values; the rows stand 14 apart, from 4 down to
         // 102.
         for (int row = 0; row < 8; ++row) d.Text(4, 4 + 14 * row, EveryByte(32 * row, 32 * row + 32));
       }},
      {"a box drawn over gathered texts covers them",
       [](QtPainterDevice& d) {
         d.SelectFixedFont(14, 8);
         d.Text(10, 10, "under the box");
         d.Box(20, 5, 90, 40);
         d.Text(30, 20, "in the box");
         // Crosses the text at 20 and is itself crossed by the text at 18 that follows, so
         // gathered texts must keep their place in the drawing order.
         d.Line(0, 22, 200, 22);
         d.Text(5, 18, "over the line");
       }},
      {"faces changing between texts",
       [](QtPainterDevice& d) {
         d.SelectFixedFont(10, 6);
         d.Text(10, 10, "small");
         d.SelectFixedFont(24, 14);
         d.Text(10, 30, "LARGE");
         d.ReleaseFont();
         d.Text(10, 70, "the device's own font");
         d.SelectFixedFont(10, 6);
         d.Text(10, 100, "small again");
       }},
      {"texts off the page", [](QtPainterDevice& d) {
         d.SelectFixedFont(14, 8);
         d.Text(-30, -5, "cut at the top left");
         d.Text(600, 230, "cut at the bottom right");
         d.Text(10, 10, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const QImage oneByOne = Drawn(false, c.Draw);
    EXPECT_TRUE(Drawn(true, c.Draw) == oneByOne);
    // Two blank pictures would also be equal, so the reference must differ from an empty page.
    EXPECT_FALSE(oneByOne == Drawn(false, [](QtPainterDevice&) {}));  // something was drawn at all
  }
}

TEST_F(PainterTextsTest, GatheredTextsWaitForTheFlushAndAreDrawnByIt) {
  const auto draw = [](QtPainterDevice& d) {
    d.SelectFixedFont(14, 8);
    d.Text(10, 10, "waiting");
  };
  QImage image(kPage.Width, kPage.Height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // Copied before the painter opens; QImage copies on write, so this one stays white.
  QImage blank = image;
  QPainter painter(&image);
  QtPainterDevice device(painter, kPage, 1);
  device.GatherTexts(true);
  draw(device);
  EXPECT_TRUE(image == blank);
  device.FlushTexts();
  EXPECT_TRUE(image == Drawn(false, draw));
}

}  // namespace
}  // namespace torva
