#pragma once
// The mark an exported sheet carries when printing would refuse it: a line across the top of the
// page, above the title, so that a refused design never passes for an ordinary sheet.

#include "platform/draw_device.h"

namespace torva {

inline constexpr const char* kRefusalMarkText = "Illegal mech: design splits heat sinks";

// Draws the mark on the page of a sheet drawn at zoom 1 (the page must still be open). False when
// the device has no font for it.
bool DrawRefusalMark(DrawDevice& device);

}  // namespace torva
