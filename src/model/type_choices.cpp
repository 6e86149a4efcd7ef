/*
 * Builds a fresh TypeChoices from the session's type, rules level and armour kind. OfferedKinds is
 * the one count behind both the armour list and ArmorKindOffered, so the two agree.
 */
#include "model/type_choices.h"

namespace torva {
namespace {

constexpr std::string_view kLevelNames[] = {"Level 1", "Level 2", "Level 3"};

// How many armour kinds, from Normal on, the design's type and level offer.
int OfferedKinds(const MechEditSession& session) {
  const int level = session.RulesLevel;
  if (IsInnerSphere(session)) return level >= 3 ? 4 : (level >= 2 ? 2 : 1);
  return level >= 2 ? 2 : 0;
}

}  // namespace

bool ArmorKindOffered(const MechEditSession& session, int kind) {
  return kind >= 0 && kind < OfferedKinds(session);
}

TypeChoices ChoicesFor(const MechEditSession& session) {
  TypeChoices choices;
  const int kinds = OfferedKinds(session);
  for (int kind = 0; kind < kinds; ++kind) choices.ArmorKinds.push_back(ArmorKindName(kind));
  const int kind = session.Armor.Kind();
  // A kind the type and level no longer offer stays in the session; only the selection is left
  // blank.
  choices.ArmorSelection = kind < kinds ? kind : -1;

  const bool advanced = session.RulesLevel >= 2;
  const int firstLevel = IsInnerSphere(session) ? 1 : 2;
  for (int level = firstLevel; level <= 3; ++level) choices.RulesLevels.push_back(kLevelNames[level - 1]);
  // The selection counts from the first level listed: Level 3 is entry 2 for Inner Sphere but
  // entry 1 for Clan. A Clan design at level 1 gives -1, no selection.
  const int selection = session.RulesLevel - firstLevel;
  choices.RulesLevelSelection = selection >= 0 && selection < static_cast<int>(choices.RulesLevels.size()) ? selection : -1;

  choices.ShowEndoSteel = choices.ShowXLEngine = choices.ShowMASC = choices.ShowDoubleHeatSinks = advanced;
  choices.ShowTSM = advanced && IsInnerSphere(session);
  choices.ShowArmActuators = !IsFourLegged(session);
  return choices;
}

int RulesLevelOfEntry(std::string_view entry) {
  if (entry.empty()) return 0;
  const char last = entry.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace torva
