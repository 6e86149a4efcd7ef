#pragma once
// The record sheet's text grid: every text, line and box of a sheet is placed by (column, row) in a
// grid of this many cells, column first, with a fixed-pitch font filling one cell per character.
// It stands below the sheets because the text-grid device, on which the scripted desktop paints
// and prints, holds a picture of this size.

namespace torva {

inline constexpr int kSheetColumns = 125;
inline constexpr int kSheetRows = 94;

}  // namespace torva
