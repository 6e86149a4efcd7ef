#pragma once
// Every window and dialog template of the program, in one registry: what the layout check tests
// and the screenshot program walk. It is made at build time from the headers that declare a
// template (a line `const DialogTemplate& NameTemplate();`), so a new dialog is checked and
// pictured without a list to edit (cmake/DialogTemplates.cmake).

#include <vector>

#include "platform/dialog_template.h"

namespace torva {

const std::vector<const DialogTemplate*>& AllDialogTemplates();

}  // namespace torva
