#include "sheets/refusal_mark.h"

#include <string_view>

#include "platform/sheet_grid.h"

namespace torva {

bool DrawRefusalMark(DrawDevice& device) {
  const PageDots page = device.PageSize();
  if (!device.SelectFixedFont(page.Height / kSheetRows, page.Width / kSheetColumns)) return false;
  const FontCell cell = device.SelectedFontCell();
  // Row 0 is blank on every sheet; the mark stands over the title of row 1, centred on column 47
  // as the titles are.
  const int column = 47 - static_cast<int>(std::string_view(kRefusalMarkText).size()) / 2;
  device.Text(column * cell.Width, 0, kRefusalMarkText);
  device.ReleaseFont();
  return true;
}

}  // namespace torva
