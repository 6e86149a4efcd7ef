#pragma once
// The drawing device the record sheet is drawn on: a page measured in dots, one fixed-pitch font at a
// time, text, lines and outlined boxes, and the document and page calls of a print job. Printers,
// the preview window and every export implement it; the sheet layout itself lives in sheets/.

#include <string_view>

namespace torva {

struct PageDots {
  int Width = 0;
  int Height = 0;
};

// What the selected font measures on the device: the width of its widest character and the height
// of its characters, in dots.
struct FontCell {
  int Width = 0;
  int Height = 0;
};

class DrawDevice {
 public:
  virtual ~DrawDevice() = default;

  // The drawable page in dots, y growing downwards (for a printer the printable area).
  virtual PageDots PageSize() const = 0;

  // Makes a fixed-pitch font whose characters are charHeight dots tall (without internal leading)
  // and averageWidth dots wide, and selects it. False, and the current font kept, when the device
  // cannot make one.
  virtual bool SelectFixedFont(int charHeight, int averageWidth) = 0;
  // The cell of the selected font.
  virtual FontCell SelectedFontCell() const = 0;
  // Goes back to the device's own font.
  virtual void ReleaseFont() = 0;

  // Text (the program's 8-bit Windows ANSI) with the top-left corner of its first character at (x, y).
  virtual void Text(int x, int y, std::string_view text) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // A rectangle outlined with the pen and filled white: whatever lay inside is covered.
  virtual void Box(int left, int top, int right, int bottom) = 0;

  // A print job: one document, named for the print queue, of one or more pages. False when the
  // device refuses to start.
  virtual bool BeginDocument(std::string_view name) = 0;
  virtual bool BeginPage() = 0;
  virtual void EndPage() = 0;
  virtual bool EndDocument() = 0;
  // Throws away the document begun, so that nothing of it is printed or kept.
  virtual void AbortDocument() = 0;
};

// A device that holds one picture rather than a print job (a window's surface, a recording): its
// document and page steps succeed and do nothing.
class PictureDevice : public DrawDevice {
 public:
  bool BeginDocument(std::string_view) override { return true; }
  bool BeginPage() override { return true; }
  void EndPage() override {}
  bool EndDocument() override { return true; }
  void AbortDocument() override {}
};

}  // namespace torva
