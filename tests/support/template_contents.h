#pragma once
// What a dialog template holds, as tests compare it with the window's fixed texts: the addressed
// controls by id with their kind and text, and the labels' texts in template order.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace torva::testing {

struct ControlLine {
  int Id;
  ControlKind Kind;
  std::string Text;
  friend bool operator==(const ControlLine&, const ControlLine&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ControlLine& line) {
    return out << line.Id << " kind " << static_cast<int>(line.Kind) << " \"" << line.Text << '"';
  }
};

// Every control with an id, in ascending id order.
inline std::vector<ControlLine> ControlsOf(const DialogTemplate& layout) {
  std::vector<ControlLine> lines;
  for (const ControlSpec& c : layout.Controls) {
    if (c.Id != kNoControl) lines.push_back({c.Id, c.Kind, c.Text});
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
  return lines;
}

// The texts of the controls without an id (static labels), in template order.
inline std::vector<std::string> LabelsOf(const DialogTemplate& layout) {
  std::vector<std::string> texts;
  for (const ControlSpec& c : layout.Controls) {
    if (c.Id == kNoControl) texts.push_back(c.Text);
  }
  return texts;
}

}  // namespace torva::testing
