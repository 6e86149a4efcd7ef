#pragma once
// What the edit window offers for a design's type and rules level: the entries of the armour and
// technology boxes with their selections, and which option boxes and buttons are shown. Derived from
// the session on request; the window fills its controls from it after ApplyMechType.

#include <string_view>
#include <vector>

#include "model/mech_edit_session.h"

namespace torva {

struct TypeChoices {
  std::vector<std::string_view> ArmorKinds;  // list index = armour kind
  int ArmorSelection = -1;                   // -1: no entry selected
  std::vector<std::string_view> RulesLevels; // "Level 1" .. "Level 3" or "Level 2", "Level 3"
  int RulesLevelSelection = -1;
  bool ShowTSM = false;
  bool ShowEndoSteel = false;
  bool ShowXLEngine = false;
  bool ShowMASC = false;
  bool ShowDoubleHeatSinks = false;
  bool ShowArmActuators = false;
};

TypeChoices ChoicesFor(const MechEditSession& session);

// Whether the design's type and rules level offer that armour kind.
bool ArmorKindOffered(const MechEditSession& session, int kind);

// The rules level an entry of the technology box stands for: the number its last character forms
// ("Level 2" gives 2); 0 when that is no digit.
int RulesLevelOfEntry(std::string_view entry);

}  // namespace torva
