/*
 * Turns drawing calls into steps, then compares, measures and replays them. The recording device
 * passes font calls on to the device that answers for it and stores each call as a step, while
 * texts, lines and boxes are only stored. A text step carries its font cell, so comparing and
 * measuring need no device afterwards.
 */
#include "platform/draw_recording.h"

#include <algorithm>
#include <climits>

namespace torva {

namespace {

// Lines and outlines are a pen wide, and a pen may reach a dot past the corner it is drawn to.
constexpr int kPenReach = 2;

// Font steps keep sizes in A and B, so these must not be read as a position.
bool Positioned(DrawStep::Kind kind) {
  return kind == DrawStep::Kind::Text || kind == DrawStep::Kind::Line || kind == DrawStep::Kind::Box;
}

// Whether later is step moved by shift.
bool SameMoved(const DrawStep& step, const DrawStep& later, DotShift shift) {
  if (step.What != later.What) return false;
  switch (step.What) {
    case DrawStep::Kind::SelectFont:
    case DrawStep::Kind::ReleaseFont: return step == later;
    case DrawStep::Kind::Text:
      // C and D are the font cell here, not a corner, so they must match unshifted.
      return later.A == step.A + shift.X && later.B == step.B + shift.Y && later.C == step.C && later.D == step.D &&
             later.Characters == step.Characters;
    case DrawStep::Kind::Line:
    case DrawStep::Kind::Box:
      return later.A == step.A + shift.X && later.B == step.B + shift.Y && later.C == step.C + shift.X &&
             later.D == step.D + shift.Y;
  }
  return false;
}

DrawStep Step(DrawStep::Kind kind, int a, int b, int c, int d, std::string_view text = {}) {
  DrawStep step;
  step.What = kind;
  step.A = a;
  step.B = b;
  step.C = c;
  step.D = d;
  step.Characters = std::string(text);
  return step;
}

}  // namespace

// The first positioned step sets the shift and every step must then agree with it: a text at (10,
// 20) found again at (10, 5) gives (0, -15). Two recordings without positioned steps, even empty
// ones, match with a zero shift.
std::optional<DotShift> DrawRecording::ShiftTo(const DrawRecording& later) const {
  if (steps_.size() != later.steps_.size()) return std::nullopt;
  DotShift shift;
  for (std::size_t i = 0; i < steps_.size(); ++i)
    if (Positioned(steps_[i].What) && steps_[i].What == later.steps_[i].What) {
      shift = {later.steps_[i].A - steps_[i].A, later.steps_[i].B - steps_[i].B};
      break;
    }
  for (std::size_t i = 0; i < steps_.size(); ++i)
    if (!SameMoved(steps_[i], later.steps_[i], shift)) return std::nullopt;
  return shift;
}

DotBounds InkBounds(const DrawStep& step) {
  long long left = 0, top = 0, right = 0, bottom = 0;
  switch (step.What) {
    case DrawStep::Kind::Text: {
      if (step.Characters.empty()) return {};
      // A cell reported as zero still counts as one dot, so the text keeps some extent.
      const long long width = std::max(step.C, 1), height = std::max(step.D, 1);
      const auto count = static_cast<long long>(step.Characters.size());
      left = step.A - width;
      top = step.B - height;
      // One cell of room follows the last character: "AB" at (100, 50) in an 8 by 16 cell covers
      // 92 to 124 across and 34 to 82 down.
      right = step.A + (count + 1) * width;
      bottom = step.B + 2 * height;
      break;
    }
    case DrawStep::Kind::Line:
    case DrawStep::Kind::Box:
      // Corners may come in either order. A line from x 10 to 20 covers 8 to 23, the extra dot
      // making the right edge exclusive.
      left = std::min(step.A, step.C) - kPenReach;
      top = std::min(step.B, step.D) - kPenReach;
      right = std::max(step.A, step.C) + kPenReach + 1LL;
      bottom = std::max(step.B, step.D) + kPenReach + 1LL;
      break;
    default: return {};
  }
  // Far beyond any page: reported as empty rather than wrapped.
  if (left < INT_MIN / 2 || top < INT_MIN / 2 || right > INT_MAX / 2 || bottom > INT_MAX / 2) return {};
  // With both edges within half the int range, Right - Left in Area() cannot overflow.
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

// Font steps ignore the shift. A text is drawn in whatever font the device has selected; the
// recorded cell is not used.
void PlayStep(const DrawStep& step, DrawDevice& device, DotShift shift) {
  switch (step.What) {
    case DrawStep::Kind::SelectFont: device.SelectFixedFont(step.A, step.B); break;
    case DrawStep::Kind::ReleaseFont: device.ReleaseFont(); break;
    case DrawStep::Kind::Text: device.Text(step.A + shift.X, step.B + shift.Y, step.Characters); break;
    case DrawStep::Kind::Line: device.Line(step.A + shift.X, step.B + shift.Y, step.C + shift.X, step.D + shift.Y); break;
    case DrawStep::Kind::Box: device.Box(step.A + shift.X, step.B + shift.Y, step.C + shift.X, step.D + shift.Y); break;
  }
}

DotBounds DrawRecording::Bounds() const {
  DotBounds all;
  for (const DrawStep& step : steps_) {
    const DotBounds ink = InkBounds(step);
    // An empty result is all zeros and would otherwise stretch the bounds to the origin.
    if (ink.Empty()) continue;
    if (all.Empty()) {
      all = ink;
      continue;
    }
    all = {std::min(all.Left, ink.Left), std::min(all.Top, ink.Top), std::max(all.Right, ink.Right),
           std::max(all.Bottom, ink.Bottom)};
  }
  return all;
}

void DrawRecording::PlayBack(DrawDevice& device, DotShift shift) const {
  // Order matters: a box covers what was drawn before it, and a font applies to the texts after
  // it.
  for (const DrawStep& step : steps_) PlayStep(step, device, shift);
}

bool RecordingDevice::SelectFixedFont(int charHeight, int averageWidth) {
  const bool made = answers_.SelectFixedFont(charHeight, averageWidth);
  // A refused font is recorded too, so drawings that differ only in that answer do not compare
  // equal.
  into_.Add(Step(DrawStep::Kind::SelectFont, charHeight, averageWidth, made ? 1 : 0, 0));
  return made;
}

void RecordingDevice::ReleaseFont() {
  answers_.ReleaseFont();
  into_.Add(Step(DrawStep::Kind::ReleaseFont, 0, 0, 0, 0));
}

void RecordingDevice::Text(int x, int y, std::string_view text) {
  const FontCell cell = answers_.SelectedFontCell();
  into_.Add(Step(DrawStep::Kind::Text, x, y, cell.Width, cell.Height, text));
}

void RecordingDevice::Line(int x1, int y1, int x2, int y2) {
  into_.Add(Step(DrawStep::Kind::Line, x1, y1, x2, y2));
}

void RecordingDevice::Box(int left, int top, int right, int bottom) {
  into_.Add(Step(DrawStep::Kind::Box, left, top, right, bottom));
}

}  // namespace torva
