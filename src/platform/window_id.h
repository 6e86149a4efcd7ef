#pragma once
// How the desktop names an open top-level window or dialog (the owner of a message box or of a
// dialog). Given by the desktop when the window opens.

#include <cstdint>

namespace torva {

using WindowId = std::uint32_t;
inline constexpr WindowId kNoWindow = 0;

}  // namespace torva
