#pragma once
// The Qt devices behind the sheet exports: PDF through QPdfWriter (vector, selectable text), PNG
// through QImage and SVG through QSvgGenerator, all drawn offscreen. Each leaves a margin of a
// quarter inch around the drawable page, as a printer's unprintable border would.

#include <memory>
#include <string>

#include "platform/draw_export.h"

namespace torva {

std::unique_ptr<FileDrawDevice> MakePdfDevice(const std::string& path, const ExportPage& page);
std::unique_ptr<FileDrawDevice> MakePngDevice(const std::string& path, const ExportPage& page);
std::unique_ptr<FileDrawDevice> MakeSvgDevice(const std::string& path, const ExportPage& page);

}  // namespace torva
