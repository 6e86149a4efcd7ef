#pragma once
// Devices that draw one record sheet into a file: a vector PDF, a PNG image or an SVG picture of a
// page of paper. The page setup is ours; the formats are written by the platform layer.

#include <memory>
#include <string>

#include "platform/draw_device.h"

namespace torva {

enum class PaperSize { A4, Letter };

struct ExportPage {
  PaperSize Paper = PaperSize::A4;
  int Dpi = 150;  // images: dots per inch of the picture; PDF and SVG keep their own fine grid
};

// A device whose document is one file. EndDocument writes the file and reports whether it could;
// Error() then says why not, in words for the user.
class FileDrawDevice : public DrawDevice {
 public:
  virtual const std::string& Error() const = 0;
};

}  // namespace torva
