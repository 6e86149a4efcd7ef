/*
 * Turns what a user does to a window into state changes and calls of the window's event handlers.
 * An action first checks its target, then changes the state, and calls the handler last, so the
 * handler reads the new state. Ids are looked up here with Find or FindConst, so an action on an
 * unknown control is dropped without a report. The desktop link that the window uses to announce
 * changes is set and cleared here too.
 */
#include "platform/window_input.h"

#include <algorithm>

namespace torva {
namespace {

// The radios that share a group with the radio at `index`: the run of radios around it, broken by
// any other control or by a radio that starts a new group.
std::pair<std::size_t, std::size_t> RadioGroup(const std::vector<ControlState>& controls,
                                               std::size_t index) {
  // Returns a half-open range. NewGroup belongs to the first radio of a group, so the backward
  // walk tests the radio it stands on and the forward walk the one ahead. With radios at 3 to 6
  // and the flag on 3 and 5, index 4 gives 3 up to but not including 5, and index 5 gives 5 up to
  // 7.
  std::size_t first = index;
  while (first > 0 && !HasFlag(controls[first].Flags, ControlFlags::NewGroup) &&
         controls[first - 1].Kind == ControlKind::Radio) {
    --first;
  }
  std::size_t last = index + 1;
  while (last < controls.size() && controls[last].Kind == ControlKind::Radio &&
         !HasFlag(controls[last].Flags, ControlFlags::NewGroup)) {
    ++last;
  }
  return {first, last};
}

}  // namespace

// Until this is called, changes and EndDialog only alter the window's own data. It calls no
// handler; Open does that separately.
void WindowInput::Attach(Window& window, WindowHost* host, WindowId id) {
  window.host_ = host;
  window.id_ = id;
}

void WindowInput::Detach(Window& window) {
  window.host_ = nullptr;
  window.id_ = kNoWindow;
}

// Lets the same dialog object run again: without it HasEnded would still be true from the previous
// run.
void WindowInput::ResetEnd(Window& window) { window.endCode_.reset(); }

void WindowInput::Open(Window& window) { window.OnOpen(); }

void WindowInput::Activate(Window& window) { window.OnActivate(); }

void WindowInput::Click(Window& window, int id) {
  ControlState* c = window.Find(id);
  if (c == nullptr) return;
  switch (c->Kind) {
    case ControlKind::CheckBox:
      window.SetCheck(id, c->Check == 0 ? 1 : 0);
      break;
    case ControlKind::ThreeState:
      // Cycles 0, 1, 2 and back to 0.
      window.SetCheck(id, (c->Check + 1) % 3);
      break;
    case ControlKind::Radio: {
      // Find returns a pointer into controls_, so the difference from its start is the control's
      // index.
      const auto index = static_cast<std::size_t>(c - window.controls_.data());
      const auto [first, last] = RadioGroup(window.controls_, index);
      for (std::size_t i = first; i < last; ++i) {
        ControlState& radio = window.controls_[i];
        const int state = i == index ? 1 : 0;
        // Only radios whose state differs get a new revision. Clicking the one already chosen
        // touches nothing, but OnCommand still follows.
        if (radio.Check != state) {
          radio.Check = state;
          window.Touch(&radio);
        }
      }
      break;
    }
    case ControlKind::Button:
      break;
    default:
      return;  // other kinds have no click command
  }
  window.OnCommand(id);
}

void WindowInput::PickLine(Window& window, int id, int index) {
  const ControlState* c = window.FindConst(id);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->Items.size())) return;
  // Select does nothing if the line is already selected, yet the handler is called for every valid
  // pick.
  window.Select(id, index);
  window.OnSelectionChanged(id);
}

void WindowInput::ToggleLine(Window& window, int id, int index) {
  const ControlState* c = window.FindConst(id);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->Items.size())) return;
  // A single-selection list is picked, not toggled, so clicking its selected line does not clear
  // it.
  if (!HasFlag(c->Flags, ControlFlags::MultiSelect)) {
    PickLine(window, id, index);
    return;
  }
  window.SetItemSelected(id, index, !window.IsItemSelected(id, index));
  window.OnSelectionChanged(id);
}

void WindowInput::DoubleClickLine(Window& window, int id, int index) {
  const ControlState* c = window.FindConst(id);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->Items.size())) return;
  // The first click of the two selects the line (a multiple-selection list toggles it, and the
  // second click toggles it back on if needed, so the line ends up selected).
  if (HasFlag(c->Flags, ControlFlags::MultiSelect)) {
    if (!window.IsItemSelected(id, index)) ToggleLine(window, id, index);
  } else {
    PickLine(window, id, index);
  }
  DoubleClicked(window, id);
}

void WindowInput::DoubleClicked(Window& window, int id) {
  if (window.Find(id) == nullptr) return;
  window.OnDoubleClick(id);
}

void WindowInput::Type(Window& window, int id, const std::string& text) {
  const ControlState* c = window.FindConst(id);
  if (c == nullptr || c->Kind != ControlKind::Edit) return;
  // A copy, because SetText changes the string c points to. Comparing afterwards takes the limit
  // into account: typing that is cut back to the old text raises no event.
  const std::string before = c->Text;
  window.SetText(id, text);
  if (window.Text(id) != before) window.OnTextChanged(id);
}

void WindowInput::Scroll(Window& window, int id, ScrollAction action, int position) {
  const ControlState* c = window.FindConst(id);
  if (c == nullptr) return;
  // A spin control has only single steps, so thumb and page actions on it are dropped.
  if (c->Kind == ControlKind::Spin && action != ScrollAction::LineUp &&
      action != ScrollAction::LineDown) {
    return;
  }
  if (c->Kind != ControlKind::Spin && c->Kind != ControlKind::HScrollBar &&
      c->Kind != ControlKind::VScrollBar) {
    return;
  }
  // The stored position is not changed here; a window that wants the bar to move calls
  // SetScrollPos from its handler.
  window.OnScroll(id, action, position);
}

void WindowInput::Focus(Window& window, int id) {
  if (window.focus_ == id) return;
  if (id != kNoControl && window.FindConst(id) == nullptr) return;
  // Set before OnFocus runs, so FocusedControl gives the new control there and the handler may
  // move the focus on with SetFocus. Losing the focus to no control raises no event.
  window.focus_ = id;
  window.Touch();
  if (id != kNoControl) window.OnFocus(id);
}

int WindowInput::DefaultButton(const Window& window) {
  // A focused push button takes Enter for itself, as dialogs always did.
  const ControlState* focused = window.FindConst(window.focus_);
  if (focused != nullptr && focused->Kind == ControlKind::Button && focused->Visible &&
      focused->Enabled) {
    return focused->Id;
  }
  const int id = window.Template().DefaultButton();
  // A hidden or disabled default button does not count; 0 tells Enter to fall back to the
  // template's EnterCommand.
  return (id != 0 && window.IsVisible(id) && window.IsEnabled(id)) ? id : 0;
}

void WindowInput::Enter(Window& window) {
  const int id = DefaultButton(window);
  if (id != 0) {
    Click(window, id);
  } else if (window.Template().EnterCommand != 0) {
    window.OnCommand(window.Template().EnterCommand);
  }
}

void WindowInput::Escape(Window& window) { window.OnEscape(); }

void WindowInput::CloseRequest(Window& window) { window.OnCloseRequest(); }

void WindowInput::ChangeShowState(Window& window, ShowState state) {
  // A repeated report of the same state ends here, so the handler runs once per change.
  if (window.show_ == state) return;
  window.show_ = state;
  window.Touch();
  window.OnShowStateChanged(state);
}

void WindowInput::ChildClosed(Window& owner) { owner.OnChildClosed(); }

void WindowInput::MenuCommand(Window& window, int id) {
  // An id the menu lacks counts as not enabled, so it is dropped as well.
  if (!window.IsMenuItemEnabled(id)) return;
  window.OnCommand(id);
}

void WindowInput::Paint(Window& window, DrawDevice& device) {
  if (HasFlag(window.Template().Flags, WindowFlags::Draws)) window.OnPaint(device);
}

void WindowInput::Resize(Window& window, ClientArea size) {
  if (HasFlag(window.Template().Flags, WindowFlags::Draws)) window.OnResize(size);
}

void WindowInput::KeyUp(Window& window, Key key) { window.OnKeyUp(key); }

}  // namespace torva
