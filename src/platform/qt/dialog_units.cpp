#include "platform/qt/dialog_units.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

namespace torva {
namespace {

// The largest sizes at which the fixed-pitch face is drawn with whole-pixel glyphs, and at which
// the plain-zero face stands in for it.
constexpr int kHintedPoints = 7;
constexpr int kPlainZeroPoints = 6;

// Rounded a * b / c, as the window system scaled dialog units.
int Scale(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

QFont DialogFont(FontFace face, int points) {
  QFont font = face == FontFace::FixedPitch ? QFont(QStringLiteral("Courier New"))
                                            : QApplication::font();
  if (face == FontFace::FixedPitch) {
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    const int size = points > 0 ? points : 8;
    // Whole-pixel glyphs at the small sizes: every character is then exactly four dialog units
    // wide, as the layouts count (unhinted, a character takes up to 4.3 units there and figures
    // run into their labels), and small figures stay sharp instead of smearing into each other.
    // From 8 points on the rendering stays as it was, and with it every layout tuned to it.
    if (size <= kHintedPoints) font.setHintingPreference(QFont::PreferFullHinting);
    // Below 7 points the face's zero carries a dot and reads as an eight ("100" as "188"); a
    // face of the same width with a plain zero is taken where it is installed.
    if (size <= kPlainZeroPoints) {
      font.setFamilies({QStringLiteral("Noto Mono"), QStringLiteral("Courier New")});
    }
  }
  font.setPointSize(points > 0 ? points : 8);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average over the 52 letters, rounded, is the width dialog units were always based on.
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseWidth_ = std::max(1, (letters / 26 + 1) / 2);
  baseHeight_ = std::max(1, metrics.height());
  // In a fixed-pitch face four units are one character exactly, not a width rounded to whole
  // pixels: a line of 84 columns then fits the box drawn for 84 columns at every size.
  if (QFontInfo(font).fixedPitch()) exactWidth_ = static_cast<double>(letters) / 52.0;
}

int DialogUnits::X(int units) const {
  if (exactWidth_ > 0.0) return static_cast<int>(std::lround(units * exactWidth_ / 4.0));
  return Scale(units, baseWidth_, 4);
}

int DialogUnits::Y(int units) const { return Scale(units, baseHeight_, 8); }

QRect DialogUnits::ToPixels(const DialogBox& box) const {
  return QRect(X(box.X), Y(box.Y), X(box.Width), Y(box.Height));
}

}  // namespace torva
