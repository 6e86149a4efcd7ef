#pragma once
// What a desktop does for a window it shows: the window calls these when its own code ends,
// closes or raises it, or changes state outside an event. Implemented by the Qt and the scripted
// desktops; window classes never see it.

#include "platform/window.h"

namespace torva {

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // State changed outside an event handler of this desktop: show it soon.
  virtual void StateChanged(Window& window) = 0;
  virtual void EndDialog(Window& window, int code) = 0;
  virtual void Destroy(Window& window) = 0;
  virtual void BringToTop(Window& window) = 0;
  // The window object is being destroyed while open: forget it, close what shows it.
  virtual void Detach(Window& window) = 0;
  // Drawing windows: the client area's size, and a request to erase and paint it again soon.
  virtual ClientArea ClientSize(const Window& /*window*/) const { return {}; }
  virtual void Repaint(Window& /*window*/) {}
};

}  // namespace torva
