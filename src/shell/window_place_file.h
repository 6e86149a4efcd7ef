#pragma once
// The main window's place, size and maximised state between runs, in a small text file of the
// user's config folder (the settings file TORVA.CFG has a fixed size and no room for it). A file
// that is missing, damaged or of absurd figures gives nothing, and the window opens where it
// opens on a first start.

#include <filesystem>
#include <optional>

#include "platform/desktop.h"

namespace torva {

// The file's name in the user's config folder.
inline constexpr const char* kWindowPlaceFileName = "forgebay-window";

std::optional<WindowPlacement> ReadWindowPlace(const std::filesystem::path& file);
// Makes the folder when it is missing; false when the file could not be written (the place is
// then not remembered, nothing else is lost).
bool WriteWindowPlace(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace torva
