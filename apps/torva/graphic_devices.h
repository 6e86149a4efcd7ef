#pragma once
// The PDF, PNG and SVG devices of `torva sheet`, from the graphic module that is opened the first
// time one is asked for (graphic_device_module.h). Plain commands never get here, so they run
// without Qt.

#include <memory>
#include <string>

#include "graphic_device_module.h"

namespace torva::cli {

// A device writing `path`, or nullptr with `error` set, in words for the user, when the module is
// missing or cannot be opened.
std::unique_ptr<FileDrawDevice> OpenGraphicDevice(GraphicFormat format, const std::string& path,
                                                  const ExportPage& page, std::string& error);

}  // namespace torva::cli
