#pragma once
// A drawing device on a QPainter that is already active on its paint device (a PDF writer, an
// image, an SVG generator, a printer or a window). It draws; starting and ending documents and pages
// is left to whoever owns the paint device, so the calls here only keep count of the pages.

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <memory>
#include <vector>

#include "platform/draw_device.h"

namespace torva {

// The program's texts are Windows ANSI (code page 1252), converted as everywhere else in the program.
QString FromAnsi(std::string_view text);

struct FaceGlyphs;

class QtPainterDevice : public PictureDevice {
 public:
  // page is the drawable size in dots; drawing starts at the painter's origin.
  QtPainterDevice(QPainter& painter, PageDots page, int penWidth);
  ~QtPainterDevice() override;
  QtPainterDevice(const QtPainterDevice&) = delete;
  QtPainterDevice& operator=(const QtPainterDevice&) = delete;

  // While gathering, the texts of one face are kept and drawn together, in one run of glyphs, when
  // something else is drawn through the device, the face changes, or FlushTexts is called. Whoever
  // paints on the painter itself in between calls FlushTexts first.
  void GatherTexts(bool gather);
  void FlushTexts();

  PageDots PageSize() const override { return page_; }
  bool SelectFixedFont(int charHeight, int averageWidth) override;
  FontCell SelectedFontCell() const override { return cell_; }
  void ReleaseFont() override;
  void Text(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Box(int left, int top, int right, int bottom) override;

 protected:
  QPainter& painter_;

 private:
  // For a face whose glyphs could not be looked up byte by byte.
  void TextThroughItsString(int x, int y, std::string_view text);

  PageDots page_;
  FontCell cell_;
  QFont deviceFont_;
  QRawFont sheetFont_;  // the selected sheet face, placed glyph by glyph; invalid for the device's own
  double baseline_ = 0.0;  // from the top of a cell
  // The sheet face's glyph of each byte of the code page; none before the first text, or when they
  // could not be looked up byte by byte.
  std::shared_ptr<const FaceGlyphs> faceGlyphs_;
  bool gathering_ = false;
  // The glyphs still to draw and where (from the painter's origin); kept from text to text, so
  // that drawing a text allocates nothing.
  std::vector<quint32> glyphs_;
  std::vector<QPointF> positions_;
  QGlyphRun run_;
};

}  // namespace torva
