/*
 * Turns a test's steps into input for one window. A step on a control passes Reach, and one on the
 * window as a whole passes ReachWindow, which Reach calls too; only then does WindowInput, or the
 * desktop for a resize, carry it out. What a check refuses goes to the desktop's Fail and the step
 * is dropped. Reads go through Read instead, and neither activate the window nor move the focus.
 */
#include "platform/script/driver.h"

#include <algorithm>

#include "platform/script/script_desktop.h"
#include "platform/window_input.h"

namespace torva {
namespace {

// The words end a failure message after "it is a", so they are written to be read in that
// sentence.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return "button";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::ThreeState: return "three-state box";
    case ControlKind::Radio: return "radio button";
    case ControlKind::GroupBox: return "group box";
    case ControlKind::Label: return "label";
    case ControlKind::Value: return "value field";
    case ControlKind::Edit: return "edit box";
    case ControlKind::List: return "list box";
    case ControlKind::DropDown: return "drop-down list";
    case ControlKind::Spin: return "spin";
    case ControlKind::HScrollBar: return "horizontal scroll bar";
    case ControlKind::VScrollBar: return "vertical scroll bar";
  }
  // Reached only by a value outside the enumerators above; the switch has no default.
  return "control";
}

}  // namespace

// Both are borrowed: the driver keeps bare pointers and deletes neither.
Driver::Driver(ScriptDesktop& desktop, Window& window) : desktop_(&desktop), window_(&window) {}

bool Driver::IsOpen() const { return desktop_->IsOpen(window_); }

std::string Driver::Name() const {
  if (!IsOpen()) return "a closed window";
  return "window \"" + window_->Template().Name + "\"";
}

// Returns true when input may go to the window now. The checks run before Activate, so a refused
// step leaves the activation as it was.
bool Driver::ReachWindow(std::string_view action) {
  if (!IsOpen()) {
    desktop_->Fail(std::string(action) + ": the window is not open");
    return false;
  }
  if (window_->HasEnded()) {
    desktop_->Fail(std::string(action) + ": " + Name() + " has already ended");
    return false;
  }
  // What was due to be painted is painted before the next input arrives.
  desktop_->PaintPending();
  // Another window's modal dialog blocks this one, but the dialog itself stays reachable, as does
  // a window it owns.
  Window* modal = desktop_->CurrentModal();
  // A window the running dialog owns (a preview opened from it) still takes input.
  if (modal != nullptr && modal != window_ && desktop_->OwnerOf(*window_) != modal->Id()) {
    desktop_->Fail(std::string(action) + ": " + Name() + " takes no input while dialog \"" +
                   modal->Template().Name + "\" is open");
    return false;
  }
  // A press anywhere on a window activates it before the press acts.
  WindowInput::Activate(*window_);
  // Activation can run the program's own handlers, and one of them may close the window, so the
  // question is asked again.
  return IsOpen();
}

// Checks the control first, then the window, then moves the focus. A control that fails its checks
// therefore causes no activation or focus change. False does not always mean a reported failure:
// when a handler run on the way closes the window or takes the control away, the step is dropped
// without a call to Fail.
bool Driver::Reach(int id, std::string_view action, std::initializer_list<ControlKind> kinds,
                   bool takesFocus) {
  // The start of the messages below: Press(5) on a check box of window "A" gives: press control 5
  // of window "A": it is a check box.
  const std::string what = std::string(action) + " control " + std::to_string(id) + " of ";
  if (!IsOpen()) {
    desktop_->Fail(what + "a closed window");
    return false;
  }
  const ControlState* c = window_->Control(id);
  if (c == nullptr) {
    desktop_->Fail(what + Name() + ": no such control");
    return false;
  }
  if (std::find(kinds.begin(), kinds.end(), c->Kind) == kinds.end()) {
    desktop_->Fail(what + Name() + ": it is a " + KindName(c->Kind));
    return false;
  }
  if (!c->Visible) {
    desktop_->Fail(what + Name() + ": it is hidden");
    return false;
  }
  if (!c->Enabled) {
    desktop_->Fail(what + Name() + ": it is disabled");
    return false;
  }
  if (!ReachWindow(action)) return false;
  // A control flagged NoTabStop still takes the action, but the focus stays where it was.
  if (takesFocus && !HasFlag(c->Flags, ControlFlags::NoTabStop)) WindowInput::Focus(*window_, id);
  // The focus handler may have hidden, disabled or closed what the user was reaching for.
  if (!IsOpen() || window_->HasEnded()) return false;
  // Looked up afresh, because the state read before the activation and the focus change may no
  // longer hold.
  const ControlState* after = window_->Control(id);
  return after != nullptr && after->Visible && after->Enabled;
}

// Lines count from 0: with 3 lines, 0 to 2 pass while -1 and 3 fail, and an empty list refuses
// every index. Callers ask after Reach, so the count includes what a focus handler did to the
// list.
bool Driver::ValidLine(int id, int index, std::string_view action) {
  const int count = window_->ItemCount(id);
  if (index >= 0 && index < count) return true;
  desktop_->Fail(std::string(action) + " line " + std::to_string(index) + " of control " +
                 std::to_string(id) + " of " + Name() + ": it holds " + std::to_string(count) +
                 " lines");
  return false;
}

// As in the other actions, the value from Acting is taken first and held to the end of the method,
// so it spans the checks, the focus change and the input.
void Driver::Press(int id) {
  const auto acting = desktop_->Acting();
  if (Reach(id, "press", {ControlKind::Button})) WindowInput::Click(*window_, id);
}

void Driver::Click(int id) {
  const auto acting = desktop_->Acting();
  if (Reach(id, "click", {ControlKind::CheckBox, ControlKind::ThreeState, ControlKind::Radio})) {
    WindowInput::Click(*window_, id);
  }
}

void Driver::Select(int id, int index) {
  const auto acting = desktop_->Acting();
  if (!Reach(id, "select in", {ControlKind::List, ControlKind::DropDown})) return;
  if (ValidLine(id, index, "select")) WindowInput::PickLine(*window_, id, index);
}

void Driver::Select(int id, std::string_view text) {
  const auto acting = desktop_->Acting();
  if (!Reach(id, "select in", {ControlKind::List, ControlKind::DropDown})) return;
  for (int i = 0; i < window_->ItemCount(id); ++i) {
    if (window_->ItemText(id, i) == text) {
      // Returns straight after the pick, so the loop never goes on over a list that a selection
      // handler has changed.
      WindowInput::PickLine(*window_, id, i);
      return;
    }
  }
  desktop_->Fail("select \"" + std::string(text) + "\" in control " + std::to_string(id) + " of " +
                 Name() + ": no such line");
}

// A drop-down list is refused here, although Select accepts one.
void Driver::Toggle(int id, int index) {
  const auto acting = desktop_->Acting();
  if (!Reach(id, "toggle a line of", {ControlKind::List})) return;
  if (ValidLine(id, index, "toggle")) WindowInput::ToggleLine(*window_, id, index);
}

void Driver::DoubleClick(int id, int index) {
  const auto acting = desktop_->Acting();
  if (!Reach(id, "double-click", {ControlKind::List})) return;
  if (ValidLine(id, index, "double-click")) WindowInput::DoubleClickLine(*window_, id, index);
}

// Only an edit box takes typing; a value field is refused by its kind.
void Driver::Type(int id, std::string_view text) {
  const auto acting = desktop_->Acting();
  if (Reach(id, "type into", {ControlKind::Edit})) {
    WindowInput::Type(*window_, id, std::string(text));
  }
}

// Goes through Scroll with position 0, so it shares that method's checks and would step a scroll
// bar as well.
void Driver::SpinUp(int id) { Scroll(id, ScrollAction::LineUp); }

void Driver::SpinDown(int id) { Scroll(id, ScrollAction::LineDown); }

void Driver::Scroll(int id, ScrollAction action, int position) {
  const auto acting = desktop_->Acting();
  // The frame's own scroll bars never take the keyboard focus.
  const bool takesFocus = id != kFrameHScrollBar && id != kFrameVScrollBar;
  // The frame's bars pass the same lookup, kind and state checks as a control; only the focus step
  // differs.
  if (Reach(id, "scroll", {ControlKind::Spin, ControlKind::HScrollBar, ControlKind::VScrollBar},
            takesFocus)) {
    WindowInput::Scroll(*window_, id, action, position);
  }
}

// Reach is told not to move the focus, since this method does so itself and the window would
// otherwise be given it twice. It also means that NoTabStop does not stop the focus here. Group
// boxes, labels and value fields are refused.
void Driver::Focus(int id) {
  const auto acting = desktop_->Acting();
  if (!Reach(id, "focus",
             {ControlKind::Button, ControlKind::CheckBox, ControlKind::ThreeState,
              ControlKind::Radio, ControlKind::Edit, ControlKind::List, ControlKind::DropDown,
              ControlKind::Spin, ControlKind::HScrollBar, ControlKind::VScrollBar},
             false)) {
    return;
  }
  WindowInput::Focus(*window_, id);
}

// Goes to the window, not to a chosen control, so no id is checked and the focus is not moved
// first.
void Driver::PressEnter() {
  const auto acting = desktop_->Acting();
  if (ReachWindow("press Enter in")) WindowInput::Enter(*window_);
}

void Driver::PressEscape() {
  const auto acting = desktop_->Acting();
  if (ReachWindow("press Escape in")) WindowInput::Escape(*window_);
}

void Driver::Close() {
  const auto acting = desktop_->Acting();
  // Asked before ReachWindow, so a refused close does not activate the window. Escape does not
  // depend on this flag.
  if (HasFlag(window_->Template().Flags, WindowFlags::NoCloseBox)) {
    desktop_->Fail("close " + Name() + ": it has no close box");
    return;
  }
  if (ReachWindow("close")) WindowInput::CloseRequest(*window_);
}

void Driver::Minimize() {
  const auto acting = desktop_->Acting();
  if (ReachWindow("minimize")) WindowInput::ChangeShowState(*window_, ShowState::Minimized);
}

void Driver::Restore() {
  const auto acting = desktop_->Acting();
  if (ReachWindow("restore")) WindowInput::ChangeShowState(*window_, ShowState::Normal);
}

// Unlike Reach, this activates the window before it looks at the item. Menu changes made by an
// activation handler therefore count, and a refused item still leaves the window activated.
void Driver::Menu(int id) {
  const auto acting = desktop_->Acting();
  if (!ReachWindow("choose a menu command of")) return;
  const auto& items = window_->MenuItems();
  const bool known = std::any_of(items.begin(), items.end(),
                                 [id](const MenuItemState& item) { return item.Id == id; });
  if (!known) {
    desktop_->Fail("menu command " + std::to_string(id) + " of " + Name() + ": no such item");
    return;
  }
  if (!window_->IsMenuItemVisible(id)) {
    desktop_->Fail("menu command " + std::to_string(id) + " of " + Name() + ": it is hidden");
    return;
  }
  if (!window_->IsMenuItemEnabled(id)) {
    desktop_->Fail("menu command " + std::to_string(id) + " of " + Name() + ": it is disabled");
    return;
  }
  WindowInput::MenuCommand(*window_, id);
}

void Driver::Activate() {
  const auto acting = desktop_->Acting();
  // The activation happens inside ReachWindow, which also reports a refusal, so the result is not
  // needed.
  ReachWindow("activate");
}

void Driver::ReleaseKey(Key key) {
  const auto acting = desktop_->Acting();
  if (ReachWindow("release a key in")) WindowInput::KeyUp(*window_, key);
}

void Driver::Resize(ClientArea size) {
  const auto acting = desktop_->Acting();
  if (ReachWindow("resize")) desktop_->ResizeClient(*window_, size);
}

// Gate for the reads: null means the failure has already been reported. Hidden and disabled
// controls can be read, and so can a window behind a modal dialog.
const ControlState* Driver::Read(int id) const {
  if (!IsOpen()) {
    desktop_->Fail("read control " + std::to_string(id) + ": the window is not open");
    return nullptr;
  }
  const ControlState* c = window_->Control(id);
  if (c == nullptr) desktop_->Fail("read control " + std::to_string(id) + " of " + Name() + ": no such control");
  return c;
}

// After a failed read this and the methods below return an ordinary-looking value (empty, 0, false
// or -1); only the call to Fail tells it from a real one.
std::string Driver::Text(int id) const { return Read(id) ? window_->Text(id) : std::string(); }

int Driver::Check(int id) const { return Read(id) ? window_->Check(id) : 0; }

bool Driver::IsVisible(int id) const { return Read(id) ? window_->IsVisible(id) : false; }

bool Driver::IsEnabled(int id) const { return Read(id) ? window_->IsEnabled(id) : false; }

std::vector<std::string> Driver::Items(int id) const {
  std::vector<std::string> lines;
  const ControlState* c = Read(id);
  if (c == nullptr) return lines;
  for (const ListItem& item : c->Items) lines.push_back(item.Text);
  return lines;
}

int Driver::Selected(int id) const { return Read(id) ? window_->Selected(id) : -1; }

std::vector<int> Driver::SelectedItems(int id) const {
  return Read(id) ? window_->SelectedItems(id) : std::vector<int>{};
}

// Selected does the check, so an unknown id is reported once and its -1 ends here as an empty
// string.
std::string Driver::SelectedText(int id) const {
  const int line = Selected(id);
  return line < 0 ? std::string() : window_->ItemText(id, line);
}

int Driver::ScrollPos(int id) const { return Read(id) ? window_->ScrollPos(id) : 0; }

}  // namespace torva
