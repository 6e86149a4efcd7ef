#pragma once
// Dialog units in pixels for one font: x in quarters of the font's average character width, y in
// eighths of its height, as dialog templates always measured. So one template, built with a
// bigger font, is the same dialog bigger.

#include <QFont>
#include <QRect>

#include "platform/dialog_template.h"

namespace torva {

// The font a template asks for at a point size. FontFace::FixedPitch is "Courier New", which
// fontconfig resolves to its metric twin Liberation Mono where the original face is missing.
QFont DialogFont(FontFace face, int points);

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int BaseWidth() const { return baseWidth_; }    // average character width in pixels
  int X(int units) const;
  int Y(int units) const;
  QRect ToPixels(const DialogBox& box) const;

 private:
  int baseWidth_;
  int baseHeight_;
  double exactWidth_ = 0.0;  // a fixed-pitch face's character width, unrounded
};

}  // namespace torva
