#pragma once
// A check every real template should pass at its smallest and largest font size: built with real
// widgets, each control lies inside the client area, no two controls a user operates overlap,
// no two controls share an id, and (when asked) every fixed text fits its control. Tests call it
// for each template; an empty answer means the layout is sound.

#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_template.h"

namespace torva {

struct LayoutCheckOptions {
  // Pairs of control ids that are never shown together (for instance a "Rear firing?" box and a
  // lots box that stand in the same place), so they may overlap.
  std::vector<std::pair<int, int>> MayOverlap = {};
  // Also report buttons, boxes and labels whose own text is wider than the control.
  bool TextMustFit = false;
};

// One line per problem, naming the template, the size and the controls; empty when none.
// Needs a QApplication.
std::vector<std::string> CheckTemplateLayout(const DialogTemplate& layout, int points,
                                             const LayoutCheckOptions& options = {});

}  // namespace torva
