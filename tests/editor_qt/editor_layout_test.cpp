// The edit window and the dialogs it opens, built with real widgets at every window size: every control inside the client area, no two controls a user operates overlapping,
// every fixed text fitting its control.

#include <gtest/gtest.h>

#include <QApplication>

#include "editor/actuator_box.h"
#include "editor/advanced_box.h"
#include "editor/ammo_box.h"
#include "editor/criteria_box.h"
#include "editor/equipment_box.h"
#include "editor/location_box.h"
#include "editor/split_box.h"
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
  LayoutCheckOptions Options = {.TextMustFit = true};
};

const Case kTemplates[] = {
    {"EditBox", EditBoxTemplate},
    {"ActuatorBox", ActuatorBoxTemplate},
    {"AdvancedBox", AdvancedBoxTemplate},
    {"EquipmentBox", EquipmentBoxTemplate},
    // The rear-firing box and the lots box are never shown together.
    {"LocationBox", LocationBoxTemplate, {.MayOverlap = {{kRearFiringBox, kLotsBox}}, .TextMustFit = true}},
    {"AmmoBox", AmmoBoxTemplate},
    {"SplitBox", SplitBoxTemplate},
    {"CriteriaBox", CriteriaBoxTemplate},
};

TEST(EditorLayout, EveryTemplateIsSoundAtEverySize) {
  EnsureApplication();
  for (const Case& c : kTemplates) {
    for (int points = kSmallestSize; points <= kLargestSize; ++points) {
      for (const std::string& problem : CheckTemplateLayout(c.Layout(), points, c.Options))
        ADD_FAILURE() << problem;
    }
  }
}

}  // namespace
}  // namespace torva
