#pragma once
// What `torva` and its graphic back end agree on. The back end (PDF, PNG and SVG sheets, drawn with
// Qt) is a module beside the tool, opened only when such a sheet is written, so that every other
// command starts without loading Qt. The module exports one C function under kGraphicDeviceEntry.

#include "platform/draw_export.h"

namespace torva::cli {

enum class GraphicFormat : int { Pdf = 0, Png = 1, Svg = 2 };

// The module's file name; it stands beside the tool, or in ../lib/torva of an installed one.
inline constexpr char kGraphicModuleName[] = "torva-graphic-devices.so";
// The entry's name carries the version of this agreement: a module of another one is not used.
inline constexpr char kGraphicDeviceEntry[] = "torva_make_graphic_device_v1";

// A new device that the caller owns and deletes, or nullptr when none can be made (an unknown
// format, memory exhausted). Never throws.
using MakeGraphicDeviceFunction = FileDrawDevice* (*)(int format, const char* path, int paper, int dpi);

}  // namespace torva::cli
