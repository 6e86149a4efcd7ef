// The edit window and the dialogs it opens, built with real widgets at every window size: every control inside the client area, no two controls a user operates overlapping,
// every fixed text fitting its control.

#include <gtest/gtest.h>

#include <QApplication>

#include "editor/actuator_box.h"
#include "editor/advanced_box.h"
#include "editor/edit_session_window.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/template_layout_check.h"

namespace torva {
namespace {

// Every size the window-size setting offers, not only the two ends: rounding differs at each.
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 16;

struct Case {
  const char* Name;
  const DialogTemplate& (*Layout)();
};

const Case kTemplates[] = {
    {"EditBox", EditBoxTemplate},
    {"ActuatorBox", ActuatorBoxTemplate},
    {"AdvancedBox", AdvancedBoxTemplate},
};

TEST(EditorLayout, EveryTemplateIsSoundAtEverySize) {
  EnsureApplication();
  for (const Case& c : kTemplates) {
    for (int points = kSmallestSize; points <= kLargestSize; ++points) {
      for (const std::string& problem : CheckTemplateLayout(c.Layout(), points, {.TextMustFit = true}))
        ADD_FAILURE() << problem;
    }
  }
}

}  // namespace
}  // namespace torva
