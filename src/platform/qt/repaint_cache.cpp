#include "platform/qt/repaint_cache.h"

#include <QPaintEngine>
#include <QRegion>
#include <algorithm>
#include <vector>

#include "platform/qt/draw_painter_device.h"

namespace torva {

namespace {

// A picture larger than four pages (or than 16 million dots, 64 MB) is not kept: at such a zoom
// the surface is drawn straight away, which inks only what it shows.
constexpr long long kMostKeptDots = 16LL * 1024 * 1024;

long long MostKeptDots(PageDots page) {
  const long long pages = 4LL * std::max(page.Width, 1) * std::max(page.Height, 1);
  return std::min(pages, kMostKeptDots);
}

// The picture takes the format of the surface's own image, so that its glyphs are smoothed as they
// would be there; an opaque format, since the picture holds the ground too.
QImage::Format PictureFormat(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine != nullptr && engine->type() == QPaintEngine::Raster && engine->paintDevice() != nullptr &&
      engine->paintDevice()->devType() == QInternal::Image) {
    const QImage::Format format = static_cast<const QImage*>(engine->paintDevice())->format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) return format;
  }
  return QImage::Format_ARGB32_Premultiplied;
}

QRect RectOf(DotBounds bounds, DotShift shift) {
  return QRect(bounds.Left + shift.X, bounds.Top + shift.Y, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
}

// Inks the drawing onto a picture that is white all over. A box covers what lies inside it with
// white; on a white picture that matters only where an earlier step inked, so a box is filled only
// there and otherwise just outlined, which leaves the same dots for much less work.
void InkOntoWhite(const DrawRecording& drawing, QPainter& painter, DrawDevice& device, DotShift shift) {
  std::vector<QRect> inked;
  inked.reserve(drawing.Steps().size());
  for (const DrawStep& step : drawing.Steps()) {
    if (step.What == DrawStep::Kind::Box) {
      const QRect inside = QRect(QPoint(step.A, step.B), QPoint(step.C, step.D)).normalized().translated(shift.X, shift.Y);
      QRegion cover;
      for (const QRect& earlier : inked)
        if (earlier.intersects(inside)) cover += earlier.intersected(inside);
      for (const QRect& part : cover) painter.fillRect(part, Qt::white);
      const QBrush brush = painter.brush();
      painter.setBrush(Qt::NoBrush);
      PlayStep(step, device, shift);
      painter.setBrush(brush);
    } else {
      PlayStep(step, device, shift);
    }
    const DotBounds ink = InkBounds(step);
    if (!ink.Empty()) inked.push_back(RectOf(ink, shift));
  }
}

}  // namespace

void RepaintCache::Forget() {
  shown_.Clear();
  picture_ = QImage();
}

void RepaintCache::Paint(QPainter& painter, QRect area, PageDots page,
                         const std::function<void(DrawDevice&)>& draw) {
  const QFont ground = painter.font();
  const QPainter::RenderHints hints = painter.renderHints();
  QtPainterDevice surface(painter, page, 1);
  DrawRecording drawing;
  RecordingDevice recorder(surface, drawing);
  draw(recorder);

  // Straight onto the erased surface, keeping no picture.
  auto drawDirectly = [&] {
    Forget();
    painter.fillRect(area, Qt::white);
    drawing.PlayBack(surface, {});
  };
  // A picture copied by whole logical dots would be blurred or shifted by part of a dot on a
  // screen that scales them.
  if (painter.device() == nullptr || painter.device()->devicePixelRatio() != 1.0) return drawDirectly();

  std::optional<DotShift> shift;
  if (!picture_.isNull()) shift = shown_.ShiftTo(drawing);
  if (!shift) {
    const DotBounds bounds = drawing.Bounds();
    if (bounds.Empty() || bounds.Area() > MostKeptDots(page)) return drawDirectly();
    const QSize size(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    const QImage::Format format = PictureFormat(painter);
    shown_.Clear();
    // A picture of the same size is drawn over: its memory is at hand already.
    if (picture_.size() != size || picture_.format() != format) picture_ = QImage(size, format);
    if (picture_.isNull()) return drawDirectly();  // no memory for it
    picture_.fill(Qt::white);
    QPainter inking(&picture_);
    inking.setFont(ground);
    inking.setRenderHints(hints);
    QtPainterDevice onPicture(inking, page, 1);
    InkOntoWhite(drawing, inking, onPicture, {-bounds.Left, -bounds.Top});
    inking.end();
    ++picturesMade_;
    origin_ = QPoint(bounds.Left, bounds.Top);
    shown_ = std::move(drawing);
    shift = DotShift{};
  }

  // The picture holds its ground; around it the surface is erased white.
  const QRect placed(origin_ + QPoint(shift->X, shift->Y), picture_.size());
  for (const QRect& rest : QRegion(area).subtracted(QRegion(placed))) painter.fillRect(rest, Qt::white);
  // The picture is opaque: copying it is the same as drawing it over the ground.
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(placed.topLeft(), picture_);
  painter.restore();
}

}  // namespace torva
