// The edit window with the widest figures and list lines it shows, at every window size, in both
// colour schemes: no figure running into its label, every list line readable beside its arrow,
// check-box squares in proportion to their text, nothing against the right edge. (Every template
// bare, at every size and at device pixel ratios 1 and 2: tests/platform_qt/all_templates_layout_test.cpp.)

#include <gtest/gtest.h>

#include <QApplication>

#include "editor/control_colors.h"
#include "editor/edit_session_window.h"
#include "model/armor_allocation.h"
#include "model/mech_types.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/template_layout_check.h"

namespace torva {
namespace {

// Every size the window-size setting offers, not only the two ends: rounding differs at each.
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 16;

std::vector<std::string> Names(std::string_view (*name)(int), int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.emplace_back(name(i));
  return names;
}

// The widest figure each value field of the edit window shows (in the formats it writes them
// in), and every line of its lists.
std::map<int, std::vector<std::string>> EditWindowContents() {
  return {
      {kTonnageField, {"100"}},
      {202, {"10.00"}},                  // internal structure tons
      {kWalkingField, {"40[80]"}},       // with MASC: walking and twice walking
      {kRunningField, {"60[80]"}},
      {kJumpingField, {"40"}},
      {206, {"52.50"}},                  // engine tons
      {207, {"7"}},                      // gyro and cockpit
      {kMASCTonsField, {"5"}},
      {kHeatSinksField, {"40"}},
      {210, {"30"}},                     // heat-sink tons
      {211, {"80"}},                     // dissipation of double heat sinks
      {212, {"9"}},                      // armour points, head to legs
      {213, {"62"}},
      {214, {"62"}},
      {215, {"42"}},
      {216, {"42"}},
      {217, {"34"}},
      {218, {"42"}},
      {kTotalArmorField, {"307"}},
      {220, {"19.50"}},                  // armour tons
      {kActualTonnageField, {"100.00", "-35.50"}},
      {kTonnageLeftField, {"-35.50", "100.00"}},
      {kCritsLeftField, {"78"}},
      {kCritsUsedField, {"78"}},
      {224, {"1/1"}},                    // slots per location, used/capacity
      {225, {"12/12"}},
      {226, {"12/12 12/12"}},
      {227, {"12/12 12/12"}},
      {228, {"6/6 6/6"}},
      {kMechTypeList, Names(MechTypeLongName, kMechTypes)},
      {kArmorTypeList, Names(ArmorKindName, 4)},
      {kRulesLevelList, {"Level 1", "Level 2", "Level 3"}},
      {kMASCLocationList, {"RT", "LT", "RA", "LA", "RL", "LL", "CT", "H"}},
  };
}

// Each size in the program's colours and in the system's: the closed drop-down lists are drawn
// differently in each.
TEST(EditorLayout, EditWindowIsReadableWithItsWidestFiguresAtEverySizeInBothSchemes) {
  EnsureApplication();
  for (int scheme : {0, 1}) {
    const LayoutCheckOptions options{.TextMustFit = true,
                                     .Contents = EditWindowContents(),
                                     .Colors = ColorsForScheme(scheme, ColorTarget::List, kArmorTypeList)};
    for (int points = kSmallestSize; points <= kLargestSize; ++points) {
      for (const std::string& problem : CheckTemplateLayout(EditBoxTemplate(), points, options))
        ADD_FAILURE() << (scheme == 0 ? "program colours, " : "system colours, ") << problem;
    }
  }
}

}  // namespace
}  // namespace torva
