#pragma once
// A picture of the last drawing a drawing surface painted, kept so that painting the same drawing
// again is a copy rather than a new drawing. A window that paints (the preview) draws its whole
// sheet on every paint; scrolling moves it and uncovering shows it again, so most paints draw what
// the last one drew, moved as a whole. Each paint is first recorded (cheap: no dot is inked); when
// it matches the kept picture up to a shift, the picture is copied there, else the drawing is
// drawn straight onto the surface and a picture of the whole sheet is inked for the next paints.
// The ground is painted here too, so the surface needs no erasing of its own.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QFont>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "platform/draw_device.h"
#include "platform/draw_recording.h"

namespace torva {

class RepaintCache {
 public:
  RepaintCache();
  ~RepaintCache();
  RepaintCache(const RepaintCache&) = delete;
  RepaintCache& operator=(const RepaintCache&) = delete;

  // Paints the surface's rectangle area (in the painter's dots): its white ground and over it what
  // draw draws (page: the page size the drawing is given).
  void Paint(QPainter& painter, QRect area, PageDots page, const std::function<void(DrawDevice&)>& draw);

  // How many pictures were inked so far: a paint that only copies makes none.
  int PicturesMade() const { return picturesMade_; }

 private:
  // A new drawing is drawn straight onto the surface, which costs no more than it ever did; its
  // picture is inked once the program is idle (or at the next paint that could copy it, if that
  // comes first), so no paint waits for a whole sheet to be inked.
  struct Pending {
    DrawRecording Drawing;
    PageDots Page;
    QFont Ground;
    QPainter::RenderHints Hints;
    QImage::Format Format = QImage::Format_ARGB32_Premultiplied;
  };

  void Forget();
  void InkPending();

  DrawRecording shown_;  // what the picture holds, at the place where it was drawn
  bool hasPicture_ = false;
  QImage picture_;  // kept for its memory also when it holds nothing
  QPoint origin_;   // where the picture's top-left dot lay for shown_
  std::optional<Pending> pending_;
  std::unique_ptr<QObject> idle_;  // the idle inking is called on it, so it ends with the cache
  bool idleAsked_ = false;
  int picturesMade_ = 0;
};

}  // namespace torva
