#pragma once
// How the shell's dialogs answer colour requests: the program's own colour rule, always (About)
// or when the colour setting asks for it (chooser, sort fields).

#include <optional>

#include "platform/control_state.h"

namespace torva {

class Settings;

std::optional<ControlColors> ProgramColors(ColorTarget target, int id);
std::optional<ControlColors> ColorsBySetting(const Settings& settings, ColorTarget target, int id);

}  // namespace torva
