/*
 * Saves the window's normal geometry and maximised flag as one line of five numbers and reads it
 * back. Reading rejects the whole line if any part is malformed or out of range, so a caller never
 * gets a half-filled placement.
 */
#include "shell/window_place_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/user_folders.h"

namespace torva {
namespace {

// One line: "x y width height maximised", the last 0 or 1.
constexpr int kLargest = 100000;  // pixels; beyond any screen

// Negative positions are allowed, as a screen may lie left of or above the main one. The limits
// themselves are excluded: a width of 99999 passes, 100000 doesn't.
bool Plausible(const WindowPlacement& p) {
  const WindowGeometry& g = p.Normal;
  return g.Width > 0 && g.Height > 0 && g.Width < kLargest && g.Height < kLargest && g.X > -kLargest &&
         g.X < kLargest && g.Y > -kLargest && g.Y < kLargest;
}

}  // namespace

std::optional<WindowPlacement> ReadWindowPlace(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  std::istringstream fields(line);
  WindowPlacement placement;
  int maximized = -1;
  fields >> placement.Normal.X >> placement.Normal.Y >> placement.Normal.Width >> placement.Normal.Height >> maximized;
  std::string rest;
  // The failure test must come first, because looking for a sixth word fails on a good line and
  // sets the same flag.
  if (fields.fail() || (fields >> rest) || (maximized != 0 && maximized != 1)) return std::nullopt;
  placement.Maximized = maximized == 1;
  if (!Plausible(placement)) return std::nullopt;
  return placement;
}

bool WriteWindowPlace(const std::filesystem::path& file, const WindowPlacement& placement) {
  std::error_code error;
  if (file.has_parent_path() && !MakeUserFolder(file.parent_path(), error)) return false;
  std::ofstream out(file, std::ios::trunc);
  const WindowGeometry& g = placement.Normal;
  out << g.X << ' ' << g.Y << ' ' << g.Width << ' ' << g.Height << ' ' << (placement.Maximized ? 1 : 0) << '\n';
  // Pushes the buffered text out so that a write error shows in the stream's state before it is
  // returned.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace torva
