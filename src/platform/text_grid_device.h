#pragma once
// A drawing device that keeps a drawn record sheet as text: every character on its grid cell, plus
// the list of texts, lines and boxes in the order they were drawn. Tests compare it with golden
// files; the ".txt" export writes its picture, boxes and lines drawn with ASCII.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_device.h"
#include "platform/sheet_grid.h"

namespace torva {

class TextGridDevice final : public DrawDevice {
 public:
  // Dots per cell at zoom 1; each drawing call is mapped back to the nearest cells of the font's cell.
  static constexpr int kDotsPerCell = 20;

  struct TextItem {
    int Column;
    int Row;
    std::string Text;
  };
  // Lines and boxes in cells: a box from its top-left to its bottom-right corner cell.
  struct Segment {
    int Column1;
    int Row1;
    int Column2;
    int Row2;
  };

  TextGridDevice();

  // Makes every later SelectFixedFont fail, as a device without a fitting font would.
  void RefuseFonts(bool refuse) { refuseFonts_ = refuse; }
  // Empties the grid and the lists (also done by BeginPage).
  void Clear();

  PageDots PageSize() const override;
  bool SelectFixedFont(int charHeight, int averageWidth) override;
  FontCell SelectedFontCell() const override { return cell_; }
  void ReleaseFont() override;
  void Text(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Box(int left, int top, int right, int bottom) override;
  bool BeginDocument(std::string_view) override { return true; }
  bool BeginPage() override;
  void EndPage() override {}
  bool EndDocument() override { return true; }
  void AbortDocument() override {}

  // The character at a cell (blank where nothing is drawn); blank outside the grid.
  char At(int column, int row) const;
  // One whole row of the grid, kSheetColumns characters.
  std::string_view RowText(int row) const;
  // The grid as kSheetRows lines, each without its trailing blanks and ended by '\n'.
  std::string Picture() const;

  const std::vector<TextItem>& Texts() const { return texts_; }
  const std::vector<Segment>& Lines() const { return lines_; }
  const std::vector<Segment>& Boxes() const { return boxes_; }
  bool FontSelected() const { return fontSelected_; }
  int FontsReleased() const { return fontsReleased_; }

 private:
  enum class Ink : char { None, Text, Rule };

  int ColumnOf(int x) const;
  int RowOf(int y) const;
  void PutRule(int column, int row, char rule);
  void PutBlank(int column, int row);

  std::array<char, kSheetColumns * kSheetRows> cells_{};
  std::array<Ink, kSheetColumns * kSheetRows> inks_{};
  std::vector<TextItem> texts_;
  std::vector<Segment> lines_;
  std::vector<Segment> boxes_;
  FontCell cell_{kDotsPerCell, kDotsPerCell};
  bool refuseFonts_ = false;
  bool fontSelected_ = false;
  int fontsReleased_ = 0;
};

}  // namespace torva
