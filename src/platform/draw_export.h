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

// A device whose document is one file. EndDocument finishes the file's bytes (and writes them to
// the device's path when it was given one) and reports whether it could; Error() then says why
// not, in words for the user.
class FileDrawDevice : public DrawDevice {
 public:
  virtual const std::string& Error() const = 0;
  // The finished file, after a successful EndDocument; for the caller to write where it wants.
  virtual const std::string& Document() const = 0;
};

}  // namespace torva
