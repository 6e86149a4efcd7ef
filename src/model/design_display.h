#pragma once
// The figures the edit window shows of a design, each as the text of its value field: tonnage,
// weights, movement, heat sinks, armour per location, slots per location. Formatting lives here so
// that the window and the command line show a design the same way; writing the texts into controls
// is the window's job.

#include <array>
#include <string>

#include "model/mech_edit_session.h"

namespace torva {

struct DisplayField {
  int ControlId = 0;
  std::string Text;
};

inline constexpr int kDisplayFieldCount = 29;

// The value fields 201 .. 229 in the order the window writes them, from a freshly evaluated session.
std::array<DisplayField, kDisplayFieldCount> DesignDisplayFields(const MechEditSession& session);

}  // namespace torva
