/*
 * Answers questions about a template's controls from their kind, id and flags alone, never from
 * the state of an open window.
 */
#include "platform/dialog_template.h"

#include "platform/control_state.h"

namespace torva {

bool IsInteractive(ControlKind kind) {
  switch (kind) {
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::Value:
      return false;
    default:
      return true;
  }
}

const ControlSpec* DialogTemplate::Find(int id) const {
  // Unaddressed controls share this id, so a search for it would otherwise hand back whichever of
  // them comes first.
  if (id == kNoControl) return nullptr;
  for (const ControlSpec& control : Controls) {
    if (control.Id == id) return &control;
  }
  return nullptr;
}

// The first flagged button in template order wins; the flag on another kind of control is ignored.
int DialogTemplate::DefaultButton() const {
  for (const ControlSpec& control : Controls) {
    if (control.Kind == ControlKind::Button && HasFlag(control.Flags, ControlFlags::Default)) {
      return control.Id;
    }
  }
  return 0;
}

ColorTarget ColorTargetOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Value:
      return ColorTarget::Static;
    case ControlKind::Edit:
      return ColorTarget::Edit;
    case ControlKind::List:
    case ControlKind::DropDown:
      return ColorTarget::List;
    case ControlKind::Spin:
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar:
      return ColorTarget::ScrollBar;
    // Check boxes, radios and group boxes land here together with push buttons.
    default:
      return ColorTarget::Button;
  }
}

}  // namespace torva
