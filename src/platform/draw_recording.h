#pragma once
// A drawing kept as the list of what it drew (fonts selected and released, texts, lines, boxes, in
// device dots), so that a window that paints the same picture again can tell whether it is the same
// and play it back onto another device. The recording device answers the drawing's questions (page
// size, font cell) through the device it stands in for, but draws nothing itself. Documents and
// pages are not recorded: a recording is one page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw_device.h"

namespace torva {

struct DotShift {
  int X = 0;
  int Y = 0;
};

// The dots a recording covers: left and top inclusive, right and bottom exclusive. Empty when
// nothing is drawn.
struct DotBounds {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(Right - Left) * (Bottom - Top); }
};

struct DrawStep {
  enum class Kind : std::uint8_t { SelectFont, ReleaseFont, Text, Line, Box };
  Kind What = Kind::Text;
  // SelectFont: character height, average width, 1 when the device made the font.
  // Text: x, y, and the cell of the font it was drawn with. Line and Box: the two corners.
  int A = 0, B = 0, C = 0, D = 0;
  std::string Characters;  // Text only

  bool operator==(const DrawStep&) const = default;
};

// The dots one step may ink (see DrawRecording::Bounds); empty for font steps.
DotBounds InkBounds(const DrawStep& step);
// Draws one step on the device, moved by the shift.
void PlayStep(const DrawStep& step, DrawDevice& device, DotShift shift);

class DrawRecording {
 public:
  const std::vector<DrawStep>& Steps() const { return steps_; }
  void Add(DrawStep step) { steps_.push_back(std::move(step)); }
  void Clear() { steps_.clear(); }

  // The whole-dot shift that moves this drawing onto `later`, when `later` draws exactly the same
  // (same steps, same texts, same fonts) moved as a whole, as scrolling moves a picture; nothing
  // when anything else differs.
  std::optional<DotShift> ShiftTo(const DrawRecording& later) const;

  // Every dot the drawing may ink. A character may reach past its own cell by at most a cell on
  // each side (bearings, accents), so texts count that much room around them.
  DotBounds Bounds() const;

  // Draws the steps again on the device, each moved by the shift.
  void PlayBack(DrawDevice& device, DotShift shift) const;

 private:
  std::vector<DrawStep> steps_;
};

class RecordingDevice final : public PictureDevice {
 public:
  // answers gives the page and the font cells; into receives the steps.
  RecordingDevice(DrawDevice& answers, DrawRecording& into) : answers_(answers), into_(into) {}

  PageDots PageSize() const override { return answers_.PageSize(); }
  bool SelectFixedFont(int charHeight, int averageWidth) override;
  FontCell SelectedFontCell() const override { return answers_.SelectedFontCell(); }
  void ReleaseFont() override;
  void Text(int x, int y, std::string_view text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Box(int left, int top, int right, int bottom) override;

 private:
  DrawDevice& answers_;
  DrawRecording& into_;
};

}  // namespace torva
