#pragma once
// What a user's action does to a window, the same on every desktop: a click toggles an auto check
// box and unchecks the other radios of a group, Enter presses the default button, a pick selects
// a line, and then the window's handler runs. The Qt desktop forwards real input here; the scripted
// desktop's Driver calls it from tests. It checks nothing about visibility: callers do.

#include <string>

#include "platform/control_state.h"
#include "platform/window.h"

namespace torva {

class WindowInput {
 public:
  // Desktop bookkeeping.
  static void Attach(Window& window, WindowHost* host, WindowId id);
  static void Detach(Window& window);  // forgets host and id; keeps the end code
  static void ResetEnd(Window& window);  // before a dialog runs (again)

  static void Open(Window& window);
  static void Activate(Window& window);
  static void Click(Window& window, int id);                 // button, check box, radio
  static void PickLine(Window& window, int id, int index);   // single-selection list, drop-down
  static void ToggleLine(Window& window, int id, int index); // MultiSelect list
  static void DoubleClickLine(Window& window, int id, int index);  // selects it, then DoubleClicked
  static void DoubleClicked(Window& window, int id);  // the clicks have already selected the line
  static void Type(Window& window, int id, const std::string& text);  // the box's new text
  static void Scroll(Window& window, int id, ScrollAction action, int position = 0);
  static void Focus(Window& window, int id);   // only tells the window when focus really moved
  static void Enter(Window& window);  // the default button, when it can be pressed; else EnterCommand
  static void Escape(Window& window);
  static void CloseRequest(Window& window);
  static void ChangeShowState(Window& window, ShowState state);
  static void ChildClosed(Window& owner);
  static void MenuCommand(Window& window, int id);  // only an enabled item acts
  static void Paint(Window& window, DrawDevice& device);
  static void Resize(Window& window, ClientArea size);
  static void KeyUp(Window& window, Key key);

  // The default button a press of Enter would press, or 0.
  static int DefaultButton(const Window& window);
};

}  // namespace torva
