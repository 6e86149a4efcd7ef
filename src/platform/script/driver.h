#pragma once
// A test's hands and eyes on one window of the scripted desktop. Every action is one a user could
// take: the control must exist, be visible and enabled, be of a kind that takes that action, and
// its window must be open and not covered by a modal dialog; otherwise the desktop's failure
// handler hears why. An action on a modeless window first activates it, as a press on it does,
// and moves the focus to the control, as a click does.

#include <string>
#include <string_view>
#include <vector>

#include "platform/control_state.h"
#include "platform/window.h"

namespace torva {

class ScriptDesktop;

class Driver {
 public:
  Driver(ScriptDesktop& desktop, Window& window);

  Window& Target() const { return *window_; }
  bool IsOpen() const;

  // ---- Actions.
  void Press(int id);                    // push button
  void Click(int id);                    // check box, three-state box, radio button
  void Select(int id, int index);        // pick a line of a list or drop-down list
  void Select(int id, std::string_view text);  // pick the line with exactly this text
  void Toggle(int id, int index);        // a click on a line of a multiple-selection list
  void DoubleClick(int id, int index);
  void Type(int id, std::string_view text);    // replace an edit box's text, as typed
  void SpinUp(int id);
  void SpinDown(int id);
  void Scroll(int id, ScrollAction action, int position = 0);
  void Focus(int id);                    // Tab or a click into the control
  void PressEnter();
  void PressEscape();
  void Close();                          // the frame's close command
  void Minimize();
  void Restore();
  void Menu(int id);                     // a menu command of the window's menu bar
  void Activate();                       // a press on the window's frame
  void ReleaseKey(Key key);              // a key pressed and released in the window
  void Resize(ClientArea size);          // the user sizes the window's client area

  // ---- Reads (an unknown id is a failure).
  std::string Text(int id) const;
  int Check(int id) const;
  bool IsChecked(int id) const { return Check(id) != 0; }
  bool IsVisible(int id) const;
  bool IsEnabled(int id) const;
  std::vector<std::string> Items(int id) const;
  int Selected(int id) const;
  std::vector<int> SelectedItems(int id) const;
  std::string SelectedText(int id) const;  // empty when nothing is selected
  int ScrollPos(int id) const;

 private:
  const ControlState* Read(int id) const;
  // Checks that a user can act on this control now; activates and focuses as a click would.
  bool Reach(int id, std::string_view action, std::initializer_list<ControlKind> kinds,
             bool takesFocus = true);
  bool ReachWindow(std::string_view action);
  bool ValidLine(int id, int index, std::string_view action);
  std::string Name() const;

  ScriptDesktop* desktop_;
  Window* window_;
};

}  // namespace torva
