// The drawing surface's repaint cache: a new drawing is drawn straight onto the erased surface and
// its picture inked when the program is idle (or at the next paint that can copy it); a scrolled or
// uncovered sheet is then copied, and shows dot for dot the whole sheet on white as seen through
// the surface; a changed design or zoom is drawn straight again, and a picture too large to keep
// is never inked.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "../support/design_builder.h"
#include "model/mech_edit_session.h"
#include "platform/qt/draw_painter_device.h"
#include "platform/qt/repaint_cache.h"
#include "qt_test_support.h"
#include "sheets/record_sheet.h"
#include "sheets/sheet_canvas.h"

namespace torva {
namespace {

using namespace torva::testing;

constexpr PageDots kPage{1000, 700};

std::unique_ptr<MechEditSession> Design() {
  auto session = NewDesign("Lancer", InnerSphereMech, 50, 5, 12);
  Install(*session, "Medium Laser", "RA");
  Install(*session, "SRM-6", "LT");
  Install(*session, "SRM-6 Ammo", "LT");
  session->Armor.CenterTorso = 24;
  session->Armor.RLArm = 16;
  Settle(*session);
  return session;
}

// Drawn straight onto the surface, erased white.
QImage DrawnStraight(MechEditSession& session, float zoom, QImage::Format format, QRect clip) {
  QImage image(kPage.Width, kPage.Height, format);
  image.fill(Qt::red);
  QPainter painter(&image);
  painter.setClipRect(clip);
  painter.fillRect(image.rect(), Qt::white);
  QtPainterDevice device(painter, kPage, 1);
  PaintRecordSheet(device, zoom, session, false);
  return image;
}

// The whole sheet drawn on a white page large enough for it, seen through the surface at the
// canvas's scroll offsets. (Drawn straight onto the surface, a box cut by its edge can lose the
// dot of a corner that stays in view.)
QImage SeenThroughTheSurface(MechEditSession& session, float zoom, QImage::Format format, QRect clip) {
  constexpr int kAround = 300;
  SheetCanvas& canvas = CanvasOf(session);
  const int scrollX = canvas.ScrollX, scrollY = canvas.ScrollY;
  QImage whole(2 * kAround + 2 * kPage.Width, 2 * kAround + 2 * kPage.Height, format);
  whole.fill(Qt::white);
  {
    QPainter painter(&whole);
    QtPainterDevice device(painter, kPage, 1);
    canvas.ScrollX = canvas.ScrollY = -kAround;
    PaintRecordSheet(device, zoom, session, false);
    canvas.ScrollX = scrollX;
    canvas.ScrollY = scrollY;
  }
  QImage image(kPage.Width, kPage.Height, format);
  image.fill(Qt::red);
  QPainter painter(&image);
  painter.setClipRect(clip);
  painter.drawImage(QPoint(0, 0), whole, QRect(kAround + scrollX, kAround + scrollY, kPage.Width, kPage.Height));
  return image;
}

QImage ThroughCache(RepaintCache& cache, MechEditSession& session, float zoom, QImage::Format format, QRect clip) {
  QImage image(kPage.Width, kPage.Height, format);
  image.fill(Qt::red);  // what the surface held before: the cache lays the ground itself
  QPainter painter(&image);
  painter.setClipRect(clip);
  cache.Paint(painter, image.rect(), kPage,
              [&](DrawDevice& device) { PaintRecordSheet(device, zoom, session, false); });
  return image;
}

struct PaintCase {
  const char* What;
  float Zoom;
  int ScrollX, ScrollY;
  const char* Name;
  bool Copied;   // the surface shows the kept picture; else the sheet is drawn straight onto it
  bool Idle;     // the program is idle after the paint
  int Pictures;  // pictures inked by the paint and the idle time after it
};

class RepaintCacheTest : public QtTest, public ::testing::WithParamInterface<QImage::Format> {};

TEST_P(RepaintCacheTest, ShowsTheWholeSheetAsSeenThroughTheSurface) {
  const PaintCase cases[] = {
      {"first paint", 1.4f, 0, 0, "Lancer", false, true, 1},
      {"scrolled right", 1.4f, 130, 0, "Lancer", true, true, 0},
      {"scrolled down as well", 1.4f, 130, 310, "Lancer", true, false, 0},
      {"uncovered", 1.4f, 130, 310, "Lancer", true, false, 0},
      {"window larger than the sheet", 1.4f, -40, -25, "Lancer", true, false, 0},
      {"design renamed", 1.4f, -40, -25, "Lancer II", false, false, 0},
      {"scrolled before the program was idle", 1.4f, 0, 50, "Lancer II", true, true, 1},
      {"zoomed out", 1.0f, 0, 0, "Lancer II", false, true, 1},
      {"too large to keep", 2.6f, 200, 100, "Lancer II", false, true, 0},
      {"too large, scrolled", 2.6f, 400, 300, "Lancer II", false, true, 0},
      {"nothing drawn at zoom 0", 0.0f, 0, 0, "Lancer II", false, true, 0},
      {"back at 1.4", 1.4f, 60, 60, "Lancer II", false, true, 1},
      {"and scrolled", 1.4f, 0, 0, "Lancer II", true, true, 0},
  };
  auto session = Design();
  RepaintCache cache;
  const QRect whole(0, 0, kPage.Width, kPage.Height);
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.What);
    session->MechName = c.Name;
    SheetCanvas& canvas = CanvasOf(*session);
    canvas.ScrollX = c.ScrollX;
    canvas.ScrollY = c.ScrollY;
    const int made = cache.PicturesMade();
    const QImage shown = ThroughCache(cache, *session, c.Zoom, GetParam(), whole);
    if (c.Idle) QCoreApplication::processEvents();
    EXPECT_EQ(cache.PicturesMade() - made, c.Pictures);
    const QImage expected = c.Copied ? SeenThroughTheSurface(*session, c.Zoom, GetParam(), whole)
                                     : DrawnStraight(*session, c.Zoom, GetParam(), whole);
    EXPECT_TRUE(shown == expected);
  }
}

TEST_P(RepaintCacheTest, PaintsOnlyTheUncoveredPart) {
  auto session = Design();
  RepaintCache cache;
  const QRect whole(0, 0, kPage.Width, kPage.Height);
  const QRect uncovered(120, 80, 300, 200);
  ThroughCache(cache, *session, 1.4f, GetParam(), whole);
  QCoreApplication::processEvents();
  CanvasOf(*session).ScrollY = 77;
  const QImage shown = ThroughCache(cache, *session, 1.4f, GetParam(), uncovered);
  EXPECT_EQ(cache.PicturesMade(), 1);
  EXPECT_TRUE(shown == SeenThroughTheSurface(*session, 1.4f, GetParam(), uncovered));
  EXPECT_EQ(shown.pixel(10, 10), QColor(Qt::red).rgb());
}

INSTANTIATE_TEST_SUITE_P(SurfaceFormats, RepaintCacheTest,
                         ::testing::Values(QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32));

}  // namespace
}  // namespace torva
