#include "platform/qt/draw_painter_device.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ansi_text.h"

namespace torva {

namespace {

// "Courier New" is resolved by fontconfig; Liberation Mono has its metrics.
QFont FixedPitchFont(int pixelSize) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter, QFont::PreferOutline);
  font.setFixedPitch(true);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setWeight(QFont::Normal);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QString FromAnsi(std::string_view text) {
  const std::string utf8 = AnsiToUtf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QtPainterDevice::QtPainterDevice(QPainter& painter, PageDots page, int penWidth)
    : painter_(painter), page_(page), deviceFont_(painter.font()) {
  QPen pen(Qt::black);
  pen.setWidth(penWidth < 1 ? 1 : penWidth);
  painter_.setPen(pen);
  painter_.setBrush(Qt::white);
  const QFontMetricsF metrics(deviceFont_, painter_.device());
  cell_ = {static_cast<int>(std::lround(metrics.maxWidth())), static_cast<int>(std::lround(metrics.height()))};
  baseline_ = metrics.ascent();
}

bool QtPainterDevice::SelectFixedFont(int charHeight, int averageWidth) {
  if (charHeight <= 0 || averageWidth <= 0) return false;
  QFont font = FixedPitchFont(charHeight);
  if (!QFontInfo(font).fixedPitch()) return false;
  // Narrow (or widen) the face so that one character takes exactly one cell, whatever the page's
  // proportions: the sheet is laid out by cells, not by the face's own advance.
  const QFontMetricsF natural(font, painter_.device());
  const double advance = natural.horizontalAdvance(QLatin1Char('0'));
  if (advance <= 0.0) return false;
  const int stretch = static_cast<int>(std::floor(100.0 * averageWidth / advance));
  font.setStretch(stretch < 1 ? 1 : (stretch > 4000 ? 4000 : stretch));
  const QFontMetricsF stretched(font, painter_.device());
  font.setLetterSpacing(QFont::AbsoluteSpacing,
                        averageWidth - stretched.horizontalAdvance(QLatin1Char('0')));
  const QFontMetricsF fitted(font, painter_.device());
  painter_.setFont(font);
  sheetFont_ = QRawFont::fromFont(font);
  glyphsLooked_ = false;
  run_.setRawFont(sheetFont_);
  cell_ = {averageWidth, charHeight};
  // The face's ascent and descent share the cell, so that neighbouring rows do not overlap.
  const double extent = fitted.ascent() + fitted.descent();
  baseline_ = extent > 0.0 ? charHeight * fitted.ascent() / extent : charHeight;
  return true;
}

void QtPainterDevice::ReleaseFont() {
  painter_.setFont(deviceFont_);
  sheetFont_ = QRawFont();
  run_ = QGlyphRun();
  const QFontMetricsF metrics(deviceFont_, painter_.device());
  cell_ = {static_cast<int>(std::lround(metrics.maxWidth())), static_cast<int>(std::lround(metrics.height()))};
  baseline_ = metrics.ascent();
}

void QtPainterDevice::Text(int x, int y, std::string_view text) {
  if (!sheetFont_.isValid()) {
    painter_.drawText(QPointF(x, y + baseline_), FromAnsi(text));
    return;
  }
  if (!glyphsLooked_) {
    // Every byte of the code page is one character, looked up on its own.
    std::string bytes(256, '\0');
    for (std::size_t byte = 0; byte < bytes.size(); ++byte) bytes[byte] = static_cast<char>(byte);
    const QList<quint32> glyphs = sheetFont_.glyphIndexesForString(FromAnsi(bytes));
    if (glyphs.size() != static_cast<qsizetype>(glyphOfByte_.size())) return TextThroughItsString(x, y, text);
    std::copy(glyphs.begin(), glyphs.end(), glyphOfByte_.begin());
    glyphsLooked_ = true;
  }
  // Each character at its own cell: the face's advance, even narrowed, is rounded by the engine
  // and would let a long text drift off its columns.
  glyphs_.clear();
  positions_.clear();
  for (std::size_t k = 0; k < text.size(); ++k) {
    glyphs_.push_back(glyphOfByte_[static_cast<unsigned char>(text[k])]);
    positions_.emplace_back(static_cast<double>(static_cast<qsizetype>(k) * cell_.Width), 0.0);
  }
  run_.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
  painter_.drawGlyphRun(QPointF(x, y + baseline_), run_);
}

void QtPainterDevice::TextThroughItsString(int x, int y, std::string_view text) {
  const QList<quint32> glyphs = sheetFont_.glyphIndexesForString(FromAnsi(text));
  positions_.clear();
  for (qsizetype k = 0; k < glyphs.size(); ++k) positions_.emplace_back(static_cast<double>(k * cell_.Width), 0.0);
  run_.setRawData(glyphs.constData(), positions_.data(), static_cast<int>(glyphs.size()));
  painter_.drawGlyphRun(QPointF(x, y + baseline_), run_);
  run_.setRawData(nullptr, nullptr, 0);  // the glyphs go with this call
}

void QtPainterDevice::Line(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

void QtPainterDevice::Box(int left, int top, int right, int bottom) {
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
}

}  // namespace torva
