#pragma once
// The program's own colour rule for the edit windows and the dialogs opened from them: white on
// blue for what the user types or picks from and for message boxes, white (labels) or red (value
// fields, ids 200 and above) on black for static texts, white on black for everything else. With
// the system colours asked for, the windows leave their colours to the desktop.

#include <optional>

#include "platform/control_state.h"

namespace torva {

inline constexpr int kFirstValueFieldId = 200;

ControlColors ApplyControlColors(ColorTarget target, int id);

// The rule when `colorScheme` is 0 (the program's colours); nothing, meaning the system's, otherwise.
std::optional<ControlColors> ColorsForScheme(int colorScheme, ColorTarget target, int id);

}  // namespace torva
