#pragma once
// printf-style formatting into a std::string, for the figures the windows and reports show in the
// program's fixed formats ("%.2f", "%d/%d"). Texts longer than a figure needs are cut at 95 bytes.

#include <cstdio>
#include <string>

namespace torva {

template <typename... Args>
std::string FormatText(const char* format, Args... args) {
  char text[96];
  const int n = std::snprintf(text, sizeof text, format, args...);
  if (n < 0) return {};
  return std::string(text, static_cast<std::size_t>(n) < sizeof text ? static_cast<std::size_t>(n) : sizeof text - 1);
}

}  // namespace torva
