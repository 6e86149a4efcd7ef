/*
 * Maps drawing calls from dots to character cells and keeps two records of them. Each call
 * converts its coordinates with the current font cell, appends the result to its list unclipped,
 * and then paints only the cells that lie on the grid. A parallel ink array tells rules from text,
 * so a '-' written as text never merges with a line. The font has to be selected before drawing,
 * since its cell size sets the mapping.
 */
#include "platform/text_grid_device.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace torva {

namespace {

bool OnGrid(int column, int row) {
  return column >= 0 && column < kSheetColumns && row >= 0 && row < kSheetRows;
}

// Every caller has kept the cell on the grid.
int Index(int column, int row) {
  assert(OnGrid(column, row) && "a cell outside the grid");
  return row * kSheetColumns + column;
}

// Nearest multiple of step, as a count of steps: boxes are drawn a few dots outside their cells.
int NearestCell(int dots, int step) {
  const int half = step / 2;
  // Division truncates toward zero, so negative dots are mirrored to round alike: with step 20, 29
  // gives 1, 30 gives 2 and -12 gives -1.
  return dots >= 0 ? (dots + half) / step : -((-dots + half) / step);
}

}  // namespace

TextGridDevice::TextGridDevice() { Clear(); }

void TextGridDevice::Clear() {
  cells_.fill(' ');
  inks_.fill(Ink::None);
  texts_.clear();
  lines_.clear();
  boxes_.clear();
}

PageDots TextGridDevice::PageSize() const {
  return {kSheetColumns * kDotsPerCell, kSheetRows * kDotsPerCell};
}

bool TextGridDevice::SelectFixedFont(int charHeight, int averageWidth) {
  if (refuseFonts_ || charHeight <= 0 || averageWidth <= 0) return false;
  cell_ = {averageWidth, charHeight};
  fontSelected_ = true;
  return true;
}

void TextGridDevice::ReleaseFont() {
  // cell_ keeps its size, so later calls still map with the last font selected.
  fontSelected_ = false;
  ++fontsReleased_;
}

int TextGridDevice::ColumnOf(int x) const { return NearestCell(x, std::max(cell_.Width, 1)); }
int TextGridDevice::RowOf(int y) const { return NearestCell(y, std::max(cell_.Height, 1)); }

void TextGridDevice::PutRule(int column, int row, char rule) {
  if (!OnGrid(column, row)) return;
  const int i = Index(column, row);
  const char old = cells_[i];
  // Only a horizontal and a vertical rule merge, and a '+' stays '+' under either; a diagonal, or
  // a rule over text, just replaces the cell.
  const bool crossing = inks_[i] == Ink::Rule && old != rule &&
                        (old == '-' || old == '|' || old == '+') && (rule == '-' || rule == '|');
  cells_[i] = crossing ? '+' : rule;
  inks_[i] = Ink::Rule;
}

void TextGridDevice::PutBlank(int column, int row) {
  if (!OnGrid(column, row)) return;
  cells_[Index(column, row)] = ' ';
  inks_[Index(column, row)] = Ink::None;
}

void TextGridDevice::Text(int x, int y, std::string_view text) {
  const int column = ColumnOf(x);
  const int row = RowOf(y);
  texts_.push_back({column, row, std::string(text)});
  if (row < 0 || row >= kSheetRows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    // Text starting at column -2 loses two characters and its third lands in column 0.
    if (c < 0) continue;
    if (c >= kSheetColumns) break;
    // Blanks in the text are written too, so they erase a rule beneath them.
    cells_[Index(c, row)] = text[i];
    inks_[Index(c, row)] = Ink::Text;
  }
}

void TextGridDevice::Line(int x1, int y1, int x2, int y2) {
  const Segment s{ColumnOf(x1), RowOf(y1), ColumnOf(x2), RowOf(y2)};
  lines_.push_back(s);
  const int dc = s.Column2 - s.Column1;
  const int dr = s.Row2 - s.Row1;
  // One cell per step along the longer axis: from (0,0) to (4,2) the rows run 0, 0, 1, 1, 2. A
  // line within one cell has no steps, hence the guards against dividing by zero, and shows as
  // '|'.
  const int steps = std::max(std::abs(dc), std::abs(dr));
  char rule = '-';
  if (dc == 0) rule = '|';
  else if (dr != 0) rule = (dc > 0) == (dr > 0) ? '\\' : '/';
  for (int k = 0; k <= steps; ++k) {
    const int c = steps == 0 ? s.Column1 : s.Column1 + (dc * k) / steps;
    const int r = steps == 0 ? s.Row1 : s.Row1 + (dr * k) / steps;
    PutRule(c, r, rule);
  }
}

void TextGridDevice::Box(int left, int top, int right, int bottom) {
  const Segment s{ColumnOf(left), RowOf(top), ColumnOf(right), RowOf(bottom)};
  boxes_.push_back(s);
  // The list keeps the corners as given; only the painting needs them sorted.
  const int c1 = std::min(s.Column1, s.Column2);
  const int c2 = std::max(s.Column1, s.Column2);
  const int r1 = std::min(s.Row1, s.Row2);
  const int r2 = std::max(s.Row1, s.Row2);
  // The white fill covers what lay inside, then the outline is drawn on the corner cells.
  for (int r = std::max(r1 + 1, 0); r < std::min(r2, kSheetRows); ++r)
    for (int c = std::max(c1 + 1, 0); c < std::min(c2, kSheetColumns); ++c) PutBlank(c, r);
  for (int c = c1 + 1; c < c2; ++c) {
    PutRule(c, r1, '-');
    PutRule(c, r2, '-');
  }
  for (int r = r1 + 1; r < r2; ++r) {
    PutRule(c1, r, '|');
    PutRule(c2, r, '|');
  }
  // Corners come last and replace whatever is there, so a box flattened to one row, columns 2 to
  // 5, reads "+--+".
  for (const auto& [c, r] : {std::pair{c1, r1}, {c2, r1}, {c1, r2}, {c2, r2}}) {
    if (!OnGrid(c, r)) continue;
    cells_[Index(c, r)] = '+';
    inks_[Index(c, r)] = Ink::Rule;
  }
}

bool TextGridDevice::BeginPage() {
  // The lists go too, so after several pages only the last one can be read.
  Clear();
  return true;
}

char TextGridDevice::At(int column, int row) const {
  return OnGrid(column, row) ? cells_[Index(column, row)] : ' ';
}

std::string_view TextGridDevice::RowText(int row) const {
  if (row < 0 || row >= kSheetRows) return {};
  // The view points into cells_: later drawing shows through it, and it must not outlive the
  // device.
  return {cells_.data() + Index(0, row), static_cast<std::size_t>(kSheetColumns)};
}

std::string TextGridDevice::Picture() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(kSheetRows * (kSheetColumns + 1)));
  for (int row = 0; row < kSheetRows; ++row) {
    std::string_view line = RowText(row);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.append(line);
    out.push_back('\n');
  }
  return out;
}

}  // namespace torva
