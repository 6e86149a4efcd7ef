#pragma once
// A check every real template should pass at every font size it is built at: built with real
// widgets, each control lies inside the client area, no two controls a user operates overlap,
// no two controls share an id, and (when asked) every text is readable: it fits its control, no
// text runs into its neighbour, drop-down lines fit their box beside its arrow, check-box squares
// are in proportion to their text, and nothing touches the client's right edge. Tests call it for
// each template; an empty answer means the layout is sound.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control_state.h"
#include "platform/dialog_template.h"

namespace torva {

struct LayoutCheckOptions {
  // Pairs of control ids that may overlap besides the template's own NeverShownTogether.
  std::vector<std::pair<int, int>> MayOverlap = {};
  // Also check that every text is readable (the checks named at the top).
  bool TextMustFit = false;
  // What the window writes into its controls, at the widest: the figures of a value field, the
  // lines of a drop-down list. Each is put into the real widget and measured there.
  std::map<int, std::vector<std::string>> Contents = {};
  // The colours the controls are drawn in (the program's colour rule), for the controls whose
  // metrics change with them; none: the system's colours.
  std::optional<ControlColors> Colors = std::nullopt;
};

// One line per problem, naming the template, the size and the controls; empty when none.
// Needs a QApplication.
std::vector<std::string> CheckTemplateLayout(const DialogTemplate& layout, int points,
                                             const LayoutCheckOptions& options = {});

}  // namespace torva
