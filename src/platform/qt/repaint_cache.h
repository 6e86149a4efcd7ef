#pragma once
// The last picture a drawing surface painted, kept so that painting the same drawing again is a
// copy rather than a new drawing. A window that paints (the preview) draws its whole sheet on every
// paint; scrolling moves it and uncovering shows it again, so most paints draw what the last one
// drew, moved as a whole. Each paint is first recorded (cheap: no dot is inked); when it matches
// the kept picture up to a shift, the picture is copied there, else the drawing is inked afresh
// into a new picture. The dots are the same as erasing the surface white and drawing straight onto
// it would give; the ground is painted here too, so the surface needs no erasing of its own.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>

#include "platform/draw_device.h"
#include "platform/draw_recording.h"

namespace torva {

class RepaintCache {
 public:
  // Paints the surface's rectangle area (in the painter's dots): its white ground and over it what
  // draw draws (page: the page size the drawing is given).
  void Paint(QPainter& painter, QRect area, PageDots page, const std::function<void(DrawDevice&)>& draw);

  // How many pictures were inked so far: a paint that only copies makes none.
  int PicturesMade() const { return picturesMade_; }

 private:
  void Forget();

  DrawRecording shown_;  // what the picture holds, at the place where it was drawn
  QImage picture_;
  QPoint origin_;  // where the picture's top-left dot lay for shown_
  int picturesMade_ = 0;
};

}  // namespace torva
