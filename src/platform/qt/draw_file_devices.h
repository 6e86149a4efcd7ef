#pragma once
// The devices behind the sheet exports: a PNG image drawn offscreen through QImage, and the vector
// PDF and SVG (our own writers, which need no toolkit: vector_sheet_device.h). Each leaves a margin
// of a quarter inch around the drawable page, as a printer's unprintable border would. A path left
// empty keeps the file in memory only (FileDrawDevice::Document).

#include <memory>
#include <string>

#include "platform/draw_export.h"

namespace torva {

std::unique_ptr<FileDrawDevice> MakePdfDevice(const std::string& path, const ExportPage& page);
std::unique_ptr<FileDrawDevice> MakePngDevice(const std::string& path, const ExportPage& page);
std::unique_ptr<FileDrawDevice> MakeSvgDevice(const std::string& path, const ExportPage& page);

}  // namespace torva
