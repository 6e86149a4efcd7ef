/*
 * Turns grid columns and rows into device dots, less the scroll offsets, and passes them to the
 * current device. Without a device the drawing calls return at once, so slots can be laid out with
 * nothing drawn.
 */
#include "sheets/sheet_canvas.h"

#include <memory>

#include "model/mech_edit_session.h"

namespace torva {

void SheetCanvas::Text(int column, int row, std::string_view text) const {
  if (Device == nullptr) return;
  Device->Text(column * CellWidth - ScrollX, row * CellHeight - ScrollY, text);
}

void SheetCanvas::Line(int column1, int row1, int column2, int row2) const {
  if (Device == nullptr) return;
  Device->Line(column1 * CellWidth - ScrollX, row1 * CellHeight - ScrollY, column2 * CellWidth - ScrollX,
               row2 * CellHeight - ScrollY);
}

void SheetCanvas::Box(int column1, int row1, int column2, int row2) const {
  if (Device == nullptr) return;
  // Multiplying first keeps the fraction: a cell 8 wide gives 3, where 3 / 8 alone would be 0.
  const int side = CellWidth * 3 / 8;
  const int above = CellHeight / 10;
  Device->Box(column1 * CellWidth - side - ScrollX, row1 * CellHeight - above - ScrollY,
              column2 * CellWidth + side - ScrollX, (row2 + 1) * CellHeight - above - ScrollY);
}

SheetCanvas& CanvasOf(MechEditSession& session) {
  if (!session.Canvas) session.Canvas = std::make_shared<SheetCanvas>();
  return *session.Canvas;
}

void DrawCircles(const SheetCanvas& canvas, int count, int column, int row) {
  // A count of 23 fills two rows and leaves three circles for the third.
  for (; count >= 10; count -= 10, ++row) canvas.Text(column, row, "oooooooooo");
  for (int k = 0; k < count; ++k) canvas.Text(column + k, row, "o");
}

}  // namespace torva
