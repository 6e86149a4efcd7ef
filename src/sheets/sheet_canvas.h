#pragma once
// The record sheet's drawing context: the device being drawn on, the size of one grid cell in
// device dots and the scroll offsets a preview sets. Everything on a sheet is drawn through it by
// (column, row).

#include <string_view>

#include "platform/draw_device.h"

namespace torva {

struct MechEditSession;

struct SheetCanvas {
  int CellWidth = 0;   // dots per column: the widest character of the sheet font
  int CellHeight = 0;  // dots per row: the character height of the sheet font
  int ScrollX = 0;     // dots subtracted from every x (0 when printing)
  int ScrollY = 0;     // dots subtracted from every y
  DrawDevice* Device = nullptr;

  void Text(int column, int row, std::string_view text) const;
  void Line(int column1, int row1, int column2, int row2) const;
  // Outlined with the pen and filled white, so it is drawn before the texts that lie inside it.
  // It encloses the rows row1 to row2 whole: its top and bottom borders run a tenth of a cell above
  // rows row1 and row2 + 1, in the thin gap between one row's letters and the next. Its left and
  // right borders stand three eighths of a cell outside columns column1 and column2, in the blank
  // columns beside the texts. Both follow the cell, so that no border touches a letter at any
  // resolution: a margin of a fixed number of dots is half a cell on a screen but a sliver at 600
  // dots per inch.
  void Box(int column1, int row1, int column2, int row2) const;
};

// The session's canvas, made the first time a session is drawn.
SheetCanvas& CanvasOf(MechEditSession& session);

// Hit circles: rows of ten "oooooooooo" while ten or more remain, then the rest as single "o" in
// consecutive columns of the next row. Nothing for a count of 0.
void DrawCircles(const SheetCanvas& canvas, int count, int column, int row);

}  // namespace torva
