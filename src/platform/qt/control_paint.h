#pragma once
// How a control is drawn in the colours a window's colour rule gives it, or in the system's
// colours when it gives none. The window host paints every control with it; the layout check
// paints with it too, because some controls measure differently in the program's colours.

#include <QColor>
#include <QWidget>
#include <optional>

#include "platform/control_state.h"

namespace torva {

QColor ToQColor(const Rgb& c);

// Gives the widget the colours (text on background), or the system's colours with none.
void PaintControl(QWidget* widget, const std::optional<ControlColors>& colors);

}  // namespace torva
