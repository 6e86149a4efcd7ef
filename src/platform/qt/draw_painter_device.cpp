#include "platform/qt/draw_painter_device.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "text/ansi_text.h"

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

QtPainterDevice::~QtPainterDevice() {
  if (painter_.isActive()) FlushTexts();
}

bool QtPainterDevice::SelectFixedFont(int charHeight, int averageWidth) {
  FlushTexts();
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
  faceGlyphs_ = nullptr;
  run_.setRawFont(sheetFont_);
  cell_ = {averageWidth, charHeight};
  // The face's ascent and descent share the cell, so that neighbouring rows do not overlap.
  const double extent = fitted.ascent() + fitted.descent();
  baseline_ = extent > 0.0 ? charHeight * fitted.ascent() / extent : charHeight;
  return true;
}

void QtPainterDevice::ReleaseFont() {
  FlushTexts();
  painter_.setFont(deviceFont_);
  sheetFont_ = QRawFont();
  faceGlyphs_ = nullptr;
  run_ = QGlyphRun();
  const QFontMetricsF metrics(deviceFont_, painter_.device());
  cell_ = {static_cast<int>(std::lround(metrics.maxWidth())), static_cast<int>(std::lround(metrics.height()))};
  baseline_ = metrics.ascent();
}

// The glyphs of the code page's bytes in one face, and which of them ink nothing.
struct FaceGlyphs {
  // The face, by what tells faces apart (not the face itself, which must not outlive the program's
  // fonts).
  QString Family, Style;
  int Weight = 0, Slant = 0;
  double PixelSize = 0.0;
  std::array<quint32, 256> Glyphs{};
  std::array<bool, 256> Blank{};
};

namespace {

// Looked up once per face and thread: each paint makes its device afresh, and asking a face about
// its blank glyphs costs more than a sheet's spaces cost to draw.
std::shared_ptr<const FaceGlyphs> GlyphsOf(const QRawFont& face) {
  constexpr std::size_t kFacesKept = 8;
  thread_local std::vector<std::shared_ptr<const FaceGlyphs>> kept;
  for (const std::shared_ptr<const FaceGlyphs>& known : kept)
    if (known->Family == face.familyName() && known->Style == face.styleName() && known->Weight == face.weight() &&
        known->Slant == static_cast<int>(face.style()) && known->PixelSize == face.pixelSize())
      return known;
  // Every byte of the code page is one character, looked up on its own.
  std::string bytes(256, '\0');
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) bytes[byte] = static_cast<char>(byte);
  const QList<quint32> glyphs = face.glyphIndexesForString(FromAnsi(bytes));
  auto looked = std::make_shared<FaceGlyphs>();
  if (glyphs.size() != static_cast<qsizetype>(looked->Glyphs.size())) return nullptr;
  looked->Family = face.familyName();
  looked->Style = face.styleName();
  looked->Weight = face.weight();
  looked->Slant = static_cast<int>(face.style());
  looked->PixelSize = face.pixelSize();
  std::copy(glyphs.begin(), glyphs.end(), looked->Glyphs.begin());
  // The spaces are left out of the runs when their glyph has no outline, extent or image: nothing
  // of it is ever inked.
  for (const std::size_t space : {std::size_t{0x20}, std::size_t{0xA0}}) {
    const quint32 glyph = looked->Glyphs[space];
    looked->Blank[space] = face.pathForGlyph(glyph).isEmpty() && face.boundingRect(glyph).isEmpty() &&
                          face.alphaMapForGlyph(glyph).rect().isEmpty();
  }
  if (kept.size() == kFacesKept) kept.erase(kept.begin());
  kept.push_back(looked);
  return looked;
}

}  // namespace

void QtPainterDevice::Text(int x, int y, std::string_view text) {
  if (!sheetFont_.isValid()) {
    FlushTexts();  // only while gathering are texts left to draw; they come first
    painter_.drawText(QPointF(x, y + baseline_), FromAnsi(text));
    return;
  }
  if (faceGlyphs_ == nullptr) faceGlyphs_ = GlyphsOf(sheetFont_);
  if (faceGlyphs_ == nullptr) {
    FlushTexts();
    TextThroughItsString(x, y, text);
    return;
  }
  // Each character at its own cell: the face's advance, even narrowed, is rounded by the engine
  // and would let a long text drift off its columns.
  const QPointF origin(x, y + baseline_);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (faceGlyphs_->Blank[byte]) continue;
    glyphs_.push_back(faceGlyphs_->Glyphs[byte]);
    positions_.push_back(origin + QPointF(static_cast<double>(static_cast<qsizetype>(k) * cell_.Width), 0.0));
  }
  if (!gathering_) FlushTexts();
}

void QtPainterDevice::GatherTexts(bool gather) {
  if (!gather) FlushTexts();
  gathering_ = gather;
}

void QtPainterDevice::FlushTexts() {
  if (glyphs_.empty()) return;
  run_.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
  painter_.drawGlyphRun(QPointF(0.0, 0.0), run_);
  run_.setRawData(nullptr, nullptr, 0);  // the glyphs go with this call
  glyphs_.clear();
  positions_.clear();
}

void QtPainterDevice::TextThroughItsString(int x, int y, std::string_view text) {
  const QList<quint32> glyphs = sheetFont_.glyphIndexesForString(FromAnsi(text));
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  for (qsizetype k = 0; k < glyphs.size(); ++k) positions.append(QPointF(static_cast<double>(k * cell_.Width), 0.0));
  QGlyphRun run;
  run.setRawFont(sheetFont_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter_.drawGlyphRun(QPointF(x, y + baseline_), run);
}

void QtPainterDevice::Line(int x1, int y1, int x2, int y2) {
  FlushTexts();
  painter_.drawLine(x1, y1, x2, y2);
}

void QtPainterDevice::Box(int left, int top, int right, int bottom) {
  FlushTexts();
  painter_.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
}

}  // namespace torva
