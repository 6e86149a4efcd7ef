#pragma once
// A message box request as a QMessageBox: icon, buttons, caption (a box without a caption of its
// own is titled "Error", as boxes without one always were) and, when the owner's colour rule asks
// for them, its colours; and the button pressed as an answer.

#include <QMessageBox>
#include <memory>
#include <optional>

#include "platform/control_state.h"
#include "platform/desktop.h"

namespace torva {

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request, QWidget* parent,
                                             const std::optional<ControlColors>& colors);

// The answer for the button pressed; a box closed some other way answers the button that loses
// nothing (Cancel, else No, else OK).
MessageAnswer AnswerFor(int pressedButton, MessageButtons buttons);

}  // namespace torva
