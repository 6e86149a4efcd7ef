// Printed record sheets measured on the picture itself: at 300 and 600 dots per inch, through the
// PNG export, no border of a box and no line comes within two dots of a letter, and every text that
// starts inside a box has all its ink inside it. The texts and the rules are drawn onto two
// separate pictures of the same page, so that each dot is known to be a letter's or a border's.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../sheets/sample_designs.h"
#include "platform/qt/draw_file_devices.h"
#include "sheets/record_sheet.h"

namespace torva {
namespace {

using namespace torva::testing;

constexpr int kClearanceDots = 2;
constexpr int kInkBelow = 160;  // grey levels under this are ink (the edges of letters are grey)

struct DrawnText {
  int X, Y;
  std::string Text;
};
struct DrawnBox {
  int Left, Top, Right, Bottom;
};

// Passes on either the texts or the boxes and lines of a drawing to a PNG export, and keeps where
// everything went.
class HalfDevice : public DrawDevice {
 public:
  HalfDevice(DrawDevice& target, bool texts) : target_(target), texts_(texts) {}
  PageDots PageSize() const override { return target_.PageSize(); }
  bool SelectFixedFont(int h, int w) override { return target_.SelectFixedFont(h, w); }
  FontCell SelectedFontCell() const override { return target_.SelectedFontCell(); }
  void ReleaseFont() override { target_.ReleaseFont(); }
  void Text(int x, int y, std::string_view text) override {
    Texts.push_back({x, y, std::string(text)});
    if (texts_) target_.Text(x, y, text);
  }
  void Line(int x1, int y1, int x2, int y2) override {
    if (!texts_) target_.Line(x1, y1, x2, y2);
  }
  void Box(int left, int top, int right, int bottom) override {
    Boxes.push_back({left, top, right, bottom});
    if (!texts_) target_.Box(left, top, right, bottom);
  }
  bool BeginDocument(std::string_view name) override { return target_.BeginDocument(name); }
  bool BeginPage() override { return target_.BeginPage(); }
  void EndPage() override { target_.EndPage(); }
  bool EndDocument() override { return target_.EndDocument(); }
  void AbortDocument() override { target_.AbortDocument(); }

  std::vector<DrawnText> Texts;
  std::vector<DrawnBox> Boxes;

 private:
  DrawDevice& target_;
  bool texts_;
};

struct Picture {
  QImage Image;
  std::vector<DrawnText> Texts;
  std::vector<DrawnBox> Boxes;
  FontCell Cell;
  int Offset = 0;  // the page's margin: device dot (0, 0) is this picture's (Offset, Offset)
};

Picture Render(MechEditSession& session, int dpi, bool texts) {
  auto png = MakePngDevice("", {PaperSize::A4, dpi});
  HalfDevice half(*png, texts);
  Picture picture;
  EXPECT_TRUE(half.BeginDocument(session.MechName) && half.BeginPage()) << png->Error();
  DrawRecordSheet(half, kNoWindow, 1.0f, false, session);
  picture.Cell = {png->PageSize().Width / 125, png->PageSize().Height / 94};
  half.EndPage();
  EXPECT_TRUE(half.EndDocument()) << png->Error();
  const std::string& bytes = png->Document();
  EXPECT_FALSE(bytes.empty()) << "no PNG at " << dpi << " dpi";
  QImageReader::setAllocationLimit(512);  // a page at 600 dpi is more than the reader's usual 256 MB as RGB
  picture.Image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))
                      .convertToFormat(QImage::Format_Grayscale8);
  picture.Offset = (picture.Image.width() - png->PageSize().Width) / 2;
  picture.Texts = std::move(half.Texts);
  picture.Boxes = std::move(half.Boxes);
  return picture;
}

bool Ink(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.constScanLine(y)[x] < kInkBelow;
}

// Ink of the rules widened by the clearance in every direction.
std::vector<bool> NearRules(const QImage& rules) {
  const int w = rules.width(), h = rules.height();
  std::vector<bool> wide(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Ink(rules, x, y)) continue;
      for (int dy = -kClearanceDots; dy <= kClearanceDots; ++dy)
        for (int dx = -kClearanceDots; dx <= kClearanceDots; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h) wide[static_cast<std::size_t>(ny) * w + nx] = true;
        }
    }
  return wide;
}

// The texts whose ink comes within the clearance of a rule, each named once.
std::vector<std::string> TextsTouchingRules(const Picture& texts, const Picture& rules) {
  const std::vector<bool> near = NearRules(rules.Image);
  const int w = texts.Image.width();
  std::vector<std::string> touching;
  for (const DrawnText& t : texts.Texts) {
    const int left = t.X + texts.Offset, top = t.Y + texts.Offset;
    const int right = left + static_cast<int>(t.Text.size()) * texts.Cell.Width, bottom = top + texts.Cell.Height;
    bool touches = false;
    for (int y = std::max(top, 0); y < std::min(bottom, texts.Image.height()) && !touches; ++y)
      for (int x = std::max(left, 0); x < std::min(right, w) && !touches; ++x)
        touches = Ink(texts.Image, x, y) && near[static_cast<std::size_t>(y) * w + x];
    if (touches) touching.push_back('"' + t.Text + "\" at dot " + std::to_string(t.X) + "," + std::to_string(t.Y));
  }
  return touching;
}

// The texts that start inside a box and have ink on or beyond its border.
std::vector<std::string> TextsLeavingTheirBox(const Picture& texts) {
  std::vector<std::string> leaving;
  for (const DrawnBox& box : texts.Boxes)
    for (const DrawnText& t : texts.Texts) {
      if (t.X < box.Left || t.X >= box.Right || t.Y < box.Top || t.Y >= box.Bottom) continue;
      const int left = t.X + texts.Offset, top = t.Y + texts.Offset;
      const int right = left + static_cast<int>(t.Text.size()) * texts.Cell.Width, bottom = top + texts.Cell.Height;
      bool outside = false;
      for (int y = top; y < bottom && !outside; ++y)
        for (int x = left; x < right && !outside; ++x)
          outside = Ink(texts.Image, x, y) &&
                    (x <= box.Left + texts.Offset || x >= box.Right + texts.Offset ||
                     y <= box.Top + texts.Offset || y >= box.Bottom + texts.Offset);
      if (outside) leaving.push_back('"' + t.Text + "\" at dot " + std::to_string(t.X) + "," + std::to_string(t.Y));
    }
  return leaving;
}

// A 100-ton design with every rear point the centre torso can carry, the largest side-torso rear
// blocks beside it, Triple Strength Myomer spread through the tables, and long entries everywhere.
std::unique_ptr<MechEditSession> Colossus() {
  auto s = NewDesign("Colossus of the Longest Name Allowed Here", InnerSphereMech, 100, 3, 10);
  s->TSM = true;
  Armor(*s, 9, 0, 62, 21, 21, 34, 41);
  Install(*s, "Anti-Missile System", "LA");
  Install(*s, "Anti-Missile System", "LT");
  Install(*s, "Anti-Missile System", "RT");
  Install(*s, "Anti-Missile System", "RA");
  Settle(*s);
  return s;
}

TEST(SheetClearance, NoBorderTouchesALetterAndEveryTextStaysInItsBoxAt300And600Dpi) {
  const std::vector<std::function<std::unique_ptr<MechEditSession>()>> designs = {Colossus, Warden, Skirmisher,
                                                                                   Strider, Kestrel, Bastion};
  for (const auto& make : designs) {
    for (const int dpi : {300, 600}) {
      auto session = make();
      SCOPED_TRACE(session->MechName + " at " + std::to_string(dpi) + " dpi");
      const Picture texts = Render(*session, dpi, true);
      const Picture rules = Render(*session, dpi, false);
      ASSERT_FALSE(texts.Image.isNull());
      ASSERT_EQ(texts.Image.size(), rules.Image.size());
      ASSERT_GE(texts.Boxes.size(), 4u);
      EXPECT_EQ(TextsTouchingRules(texts, rules), std::vector<std::string>{});
      EXPECT_EQ(TextsLeavingTheirBox(texts), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace torva
