#pragma once
// What the print dialog gives back: the number of copies the user asked for and the printer's
// drawing device. Each copy is a document of its own, begun and ended on the device by the caller
// (the print loop of the record sheets); the dialog itself is the desktop's (desktop.h).

#include "platform/draw_device.h"
#include "platform/window_id.h"

namespace torva {

struct PrintDialogRequest {
  WindowId Owner = kNoWindow;
  int Copies = 1;  // what the dialog starts with
};

class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual int Copies() const = 0;
  virtual DrawDevice& Device() = 0;
};

}  // namespace torva
