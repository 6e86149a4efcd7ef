#pragma once
// The changes the edit window makes to a design, each following the change rule: apply, evaluate,
// and put the change back when the design then breaks the slot rule. Each returns what happened,
// with the refusal message the window is to show; the window then shows the design when
// session.Totals.CritsLeft is not negative. Equipment is changed by the equipment dialog instead.

#include <string_view>

#include "model/armor_allocation.h"
#include "model/edit_outcome.h"
#include "model/mech_edit_session.h"

namespace torva {

inline constexpr std::string_view kLamTooHeavyMessage =
    "Can not convert to LAM since mech weighs more than 55 tons";
inline constexpr std::string_view kMascTsmMessage = "MASC and Triple Strength Myomer incompatible.";
inline constexpr std::string_view kCommandConsoleTonnageMessage =
    "Tonnage can not be decreased because you have a command console installed which will not fit "
    "into 55 ton mechs.  (Command console fits in large and assault mechs only.)";
inline constexpr std::string_view kJumpBeforeWalkMessage =
    "You must first decrease jump MP before you can decrease walking MP.";
inline constexpr std::string_view kLevel1Message =
    "Can not go to Level 1 because a Level 2 or 3 technology is in use.";
inline constexpr std::string_view kLevel2Message =
    "Can not go to Level 2 because a Level 3 weapon or armor type is in use.";

// The type box: refuses a LAM above 55 tons (message); a change of technology empties IE, a change
// to four legs drops what is in the arms, a change to two legs drops the jump jets in the arms; a
// result that breaks the slot rule is put back whole. TSM is switched off in every case, refused
// or not. Refused: the type box goes back to the session's MechType.
EditOutcome ChangeMechType(MechEditSession& session, int type);

// The technology box: raising is always taken; lowering is refused (message) while technology of a
// higher level is in use. The type is applied again in every case. Not re-evaluated.
EditOutcome SetRulesLevel(MechEditSession& session, int level);

// The spins. Arrows at their limits do nothing (not accepted, no message).
EditOutcome RaiseTonnage(MechEditSession& session);
EditOutcome LowerTonnage(MechEditSession& session);
EditOutcome RaiseWalkingMP(MechEditSession& session);
EditOutcome LowerWalkingMP(MechEditSession& session);
EditOutcome RaiseHeatSinks(MechEditSession& session);
EditOutcome LowerHeatSinks(MechEditSession& session);
// One armour point up or down; never undone. Accepted when the value (or its torso partner) moved.
EditOutcome RaiseArmor(MechEditSession& session, ArmorPart part);
EditOutcome LowerArmor(MechEditSession& session, ArmorPart part);
// "&Max Armor".
EditOutcome MaximizeArmor(MechEditSession& session);

// The option boxes: the new state of the box.
EditOutcome SetEndoSteel(MechEditSession& session, bool on);
EditOutcome SetXLEngine(MechEditSession& session, bool on);
EditOutcome SetDoubleHeatSinks(MechEditSession& session, bool on);
EditOutcome SetMASC(MechEditSession& session, bool on);
EditOutcome SetTSM(MechEditSession& session, bool on);

// The armour box: the kind at the selected index; refused when the design's type and rules level do
// not offer it or when it breaks the slot rule (the box then selects the session's kind again).
EditOutcome SetArmorKind(MechEditSession& session, int kind);

// The MASC location list: the evaluation places the MASC at the chosen code when it is offered.
EditOutcome ChooseMASCLocation(MechEditSession& session, std::string_view code);

}  // namespace torva
