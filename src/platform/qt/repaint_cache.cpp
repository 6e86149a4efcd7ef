#include "platform/qt/repaint_cache.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/qt/draw_painter_device.h"

namespace torva {

namespace {

// A picture larger than four pages (or than 16 million dots, 64 MB) is not kept: at such a zoom
// the surface is drawn straight every time, which inks only what it shows.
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

// A box covers what lies inside it with white; on a white page that matters only where an earlier
// step inked, so a box is filled only there and otherwise just outlined, which leaves the same dots
// for much less work. inked: the dots the earlier steps may have inked.
void PlayOntoWhite(const DrawStep& step, QPainter& painter, QtPainterDevice& device, DotShift shift,
                   const std::vector<QRect>& inked) {
  if (step.What != DrawStep::Kind::Box) {
    PlayStep(step, device, shift);
    return;
  }
  const QRect inside = QRect(QPoint(step.A, step.B), QPoint(step.C, step.D)).normalized().translated(shift.X, shift.Y);
  QRegion cover;
  for (const QRect& earlier : inked)
    if (earlier.intersects(inside)) cover += earlier.intersected(inside);
  if (!cover.isEmpty()) device.FlushTexts();
  for (const QRect& part : cover) painter.fillRect(part, Qt::white);
  const QBrush brush = painter.brush();
  painter.setBrush(Qt::NoBrush);
  PlayStep(step, device, shift);
  painter.setBrush(brush);
}

bool IsFontStep(const DrawStep& step) {
  return step.What == DrawStep::Kind::SelectFont || step.What == DrawStep::Kind::ReleaseFont;
}

// Rows of dots inked at a time: a band of a screen-wide page stays in the processor's own cache.
constexpr int kBandRows = 64;

// Whitens the area and inks the drawing onto it. The area is inked band by band: each band's ground
// and every step over it are drawn while its dots are still in the processor's cache, instead of
// whitening the whole area first and fetching every dot under a glyph back from memory. A step is
// drawn in each band it may ink, clipped to the band, so that it leaves the dots it would leave
// drawn once. The texts between other steps are drawn together. area holds every dot the painter
// shows.
void InkOntoWhite(const DrawRecording& drawing, QPainter& painter, QtPainterDevice& device, DotShift shift,
                  QRect area) {
  const std::vector<DrawStep>& steps = drawing.Steps();
  // The font each step is drawn with: the font step in force before it.
  std::vector<int> fontOf(steps.size(), -1);
  std::vector<QRect> inkOf(steps.size());
  int font = -1;
  bool textBeforeAnyFont = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (IsFontStep(steps[i])) font = static_cast<int>(i);
    fontOf[i] = font;
    if (font < 0 && steps[i].What == DrawStep::Kind::Text) textBeforeAnyFont = true;
    const DotBounds ink = InkBounds(steps[i]);
    if (!ink.Empty()) inkOf[i] = RectOf(ink, shift);
  }
  std::vector<QRect> inked;
  inked.reserve(steps.size());
  device.GatherTexts(true);
  // A text drawn with the font the device came with could not be drawn again band by band.
  if (textBeforeAnyFont || area.height() <= kBandRows) {
    painter.fillRect(area, Qt::white);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      PlayOntoWhite(steps[i], painter, device, shift, inked);
      if (!inkOf[i].isNull()) inked.push_back(inkOf[i]);
    }
    device.GatherTexts(false);
    return;
  }
  int selected = -1;  // the font step last played on the device
  for (int top = area.top(); top <= area.bottom(); top += kBandRows) {
    const QRect band(area.left(), top, area.width(), std::min(kBandRows, area.bottom() + 1 - top));
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    painter.fillRect(band, Qt::white);
    inked.clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (inkOf[i].isNull() || !inkOf[i].intersects(band)) continue;
      if (fontOf[i] != selected && fontOf[i] >= 0) {
        selected = fontOf[i];
        PlayStep(steps[static_cast<std::size_t>(selected)], device, shift);
      }
      PlayOntoWhite(steps[i], painter, device, shift, inked);
      inked.push_back(inkOf[i].intersected(band));
    }
    device.FlushTexts();
    painter.restore();
  }
  device.GatherTexts(false);
  // The device is left with the font the drawing ended with, as when drawn in one go.
  if (font >= 0 && font != selected) PlayStep(steps[static_cast<std::size_t>(font)], device, shift);
}

}  // namespace

RepaintCache::RepaintCache() : idle_(std::make_unique<QObject>()) {}
RepaintCache::~RepaintCache() = default;

void RepaintCache::Forget() {
  shown_.Clear();
  hasPicture_ = false;
  pending_.reset();
}

void RepaintCache::InkPending() {
  if (!pending_) return;
  Pending pending = std::move(*pending_);
  pending_.reset();
  const DotBounds bounds = pending.Drawing.Bounds();
  const QSize size(bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  // A picture of the same size is drawn over: its memory is at hand already.
  if (picture_.size() != size || picture_.format() != pending.Format) picture_ = QImage(size, pending.Format);
  if (picture_.isNull()) return;  // no memory for it: the surface goes on being drawn straight
  QPainter inking(&picture_);
  inking.setFont(pending.Ground);
  inking.setRenderHints(pending.Hints);
  QtPainterDevice onPicture(inking, pending.Page, 1);
  InkOntoWhite(pending.Drawing, inking, onPicture, {-bounds.Left, -bounds.Top}, picture_.rect());
  inking.end();
  ++picturesMade_;
  origin_ = QPoint(bounds.Left, bounds.Top);
  shown_ = std::move(pending.Drawing);
  hasPicture_ = true;
}

void RepaintCache::Paint(QPainter& painter, QRect area, PageDots page,
                         const std::function<void(DrawDevice&)>& draw) {
  const QFont ground = painter.font();
  const QPainter::RenderHints hints = painter.renderHints();
  QtPainterDevice surface(painter, page, 1);
  DrawRecording drawing;
  RecordingDevice recorder(surface, drawing);
  draw(recorder);

  std::optional<DotShift> shift;
  if (hasPicture_) shift = shown_.ShiftTo(drawing);
  if (!shift && pending_) {
    // The picture of the last drawing is not inked yet, and this paint could copy it.
    if (const std::optional<DotShift> moved = pending_->Drawing.ShiftTo(drawing)) {
      InkPending();
      if (hasPicture_) shift = moved;
    }
  }
  if (!shift) {
    InkOntoWhite(drawing, painter, surface, {}, area);
    const DotBounds bounds = drawing.Bounds();
    // A picture copied by whole logical dots would be blurred or shifted by part of a dot on a
    // screen that scales them.
    if (bounds.Empty() || bounds.Area() > MostKeptDots(page) || painter.device() == nullptr ||
        painter.device()->devicePixelRatio() != 1.0) {
      Forget();
      picture_ = QImage();
      return;
    }
    Forget();
    pending_ = Pending{std::move(drawing), page, ground, hints, PictureFormat(painter)};
    if (!idleAsked_) {
      idleAsked_ = true;
      QTimer::singleShot(0, idle_.get(), [this] {
        idleAsked_ = false;
        InkPending();
      });
    }
    return;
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
