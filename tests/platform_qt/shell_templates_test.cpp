// Every template of the shell (and the preview's zoom box) builds at the smallest and the largest font size with all its
// controls inside the client area, none of its working controls overlapping, and every text fit.

#include <gtest/gtest.h>

#include "platform/qt/template_layout_check.h"
#include "qt_test_support.h"
#include "sheets/zoom_box.h"
#include "shell/about_box.h"
#include "shell/main_menu.h"
#include "shell/mech_chooser.h"
#include "shell/multi_print_dialog.h"
#include "shell/settings_dialog.h"
#include "shell/sort_fields_dialog.h"

namespace torva {
namespace {

class ShellTemplates : public QtTest {};

TEST_F(ShellTemplates, EveryTemplateIsSoundAtSizes5And16) {
  for (const DialogTemplate* layout : {&AboutTemplate(), &SettingsTemplate(), &SortFieldsTemplate(),
                                       &ChooseMechTemplate(), &MainWindowTemplate(), &MultipleChoiceTemplate(),
                                       &ZoomBoxTemplate()}) {
    for (int points : {5, 16}) {
      EXPECT_EQ(CheckTemplateLayout(*layout, points, {.TextMustFit = true}), std::vector<std::string>{})
          << layout->Name << " at " << points << " points";
    }
  }
}

}  // namespace
}  // namespace torva
