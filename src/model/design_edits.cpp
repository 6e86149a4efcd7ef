#include "model/design_edits.h"

#include "catalog/construction_tables.h"
#include "model/evaluation.h"
#include "model/type_choices.h"

namespace torva {
namespace {

// The change rule: apply, evaluate, and when the design then breaks the slot rule put back every
// design field as it was (also what the evaluation itself switched off, such as the MASC) and
// evaluate again.
template <typename Change>
EditOutcome TryChange(MechEditSession& session, Change change) {
  const MechEditSession before = session;
  change(session);
  if (RefreshDesign(session, true)) return EditOutcome::Taken();
  session = before;
  RefreshDesign(session, true);
  return EditOutcome::Refused();
}

}  // namespace

EditOutcome ChangeMechType(MechEditSession& session, int type) {
  if (!IsMechType(type)) return EditOutcome::Refused();
  const int old = session.MechType;
  // Any selection in the type box switches TSM off, even one that is refused.
  session.TSM = false;
  if (IsLAMType(type) && session.MechTonnage > kLamTonnageLimit) {
    ApplyMechType(session, old);
    RefreshDesign(session, true);
    return EditOutcome::RefusedWith(kLamTooHeavyMessage);
  }
  // The new type is tried whole (its capacities included), so a design that would need more slots
  // than the new type has is put back, whichever way the type changes.
  return TryChange(session, [old, type](MechEditSession& s) {
    if (IsInnerSphereType(type) != IsInnerSphereType(old)) {
      s.SavedIE = s.IE;
      s.IE.Reset();
    } else if (IsFourLeggedType(type) && !IsFourLeggedType(old)) {
      s.IE.RemoveArmEntries();
    }
    if (!IsFourLeggedType(type) && IsFourLeggedType(old)) s.IE.RemoveArmJumpJets();
    ApplyMechType(s, type);
  });
}

EditOutcome SetRulesLevel(MechEditSession& session, int level) {
  const int lowest = IsInnerSphere(session) ? 1 : 2;
  if (level < lowest || level > 3) return EditOutcome::Refused();
  const int current = session.RulesLevel;
  EditOutcome outcome = EditOutcome::Taken();
  const int kind = session.Armor.Kind();
  if (level >= current) {
    session.RulesLevel = static_cast<std::uint8_t>(level);
  } else if (level == 1 && (session.EndoSteel || session.DoubleHeatSinks || session.XLEngine || session.TSM ||
                            session.MASC || kind > NormalArmor || MaxEquipmentLevel(session) > 1)) {
    outcome = EditOutcome::RefusedWith(kLevel1Message);
  } else if (level == 2 && (kind > FerroFibrousArmor || MaxEquipmentLevel(session) > 2)) {
    outcome = EditOutcome::RefusedWith(kLevel2Message);
  } else {
    session.RulesLevel = static_cast<std::uint8_t>(level);
  }
  // The level is stored in the file: a new level is a change to be saved or asked about on close.
  if (session.RulesLevel != current) session.Changed = true;
  ApplyMechType(session, session.MechType);
  return outcome;
}

EditOutcome RaiseTonnage(MechEditSession& session) {
  const int t = session.MechTonnage;
  if (t >= kMaxTonnage || (t + kTonnageStep) * session.WalkingMP > kMaxEngineRating) return EditOutcome::Refused();
  if (IsLAM(session) && t + kTonnageStep > kLamTonnageLimit) return EditOutcome::Refused();
  const MechEditSession before = session;
  session.MechTonnage = static_cast<std::uint8_t>(t + kTonnageStep);
  // Heavier hand-held weapons grow out of their arm; the slot total is guarded as everywhere.
  if (RefreshDesign(session, true) && !session.FreeCrits.AnyOverfull()) return EditOutcome::Taken();
  session = before;
  RefreshDesign(session, true);
  return EditOutcome::Refused();
}

EditOutcome LowerTonnage(MechEditSession& session) {
  const int t = session.MechTonnage;
  if (t <= kMinTonnage) return EditOutcome::Refused();
  // Only the step from 60 to 55 is guarded: a stored design already lighter than that with a
  // console is not held where it is.
  if (t == kCommandConsoleTonnage && HasCommandConsole(session))
    return EditOutcome::RefusedWith(kCommandConsoleTonnageMessage);
  return TryChange(session, [t](MechEditSession& s) {
    s.MechTonnage = static_cast<std::uint8_t>(t - kTonnageStep);
    s.Armor.ClampToMaximum(s.Frame());
  });
}

EditOutcome RaiseWalkingMP(MechEditSession& session) {
  if ((session.WalkingMP + 1) * session.MechTonnage > kMaxEngineRating) return EditOutcome::Refused();
  return TryChange(session, [](MechEditSession& s) { ++s.WalkingMP; });
}

EditOutcome LowerWalkingMP(MechEditSession& session) {
  if (session.WalkingMP <= 1) return EditOutcome::Refused();
  if (session.WalkingMP <= session.Totals.JumpingMP && !HasJumpBooster(session)) {
    RefreshDesign(session, true);
    return EditOutcome::RefusedWith(kJumpBeforeWalkMessage);
  }
  return TryChange(session, [](MechEditSession& s) { --s.WalkingMP; });
}

EditOutcome RaiseHeatSinks(MechEditSession& session) {
  if (session.NumHeatSinks >= kMaxHeatSinks) return EditOutcome::Refused();
  return TryChange(session, [](MechEditSession& s) { ++s.NumHeatSinks; });
}

EditOutcome LowerHeatSinks(MechEditSession& session) {
  if (session.NumHeatSinks <= kMinHeatSinks) return EditOutcome::Refused();
  // Fewer heat sinks never need more slots.
  --session.NumHeatSinks;
  RefreshDesign(session, true);
  return EditOutcome::Taken();
}

EditOutcome RaiseArmor(MechEditSession& session, ArmorPart part) {
  const bool moved = session.Armor.Raise(part, session.Frame());
  RefreshDesign(session, true);
  return moved ? EditOutcome::Taken() : EditOutcome::Refused();
}

EditOutcome LowerArmor(MechEditSession& session, ArmorPart part) {
  const bool moved = session.Armor.Lower(part);
  RefreshDesign(session, true);
  return moved ? EditOutcome::Taken() : EditOutcome::Refused();
}

EditOutcome MaximizeArmor(MechEditSession& session) {
  session.Armor.SetMaximum(session.Frame());
  RefreshDesign(session, true);
  return EditOutcome::Taken();
}

EditOutcome SetEndoSteel(MechEditSession& session, bool on) {
  return TryChange(session, [on](MechEditSession& s) { s.EndoSteel = on; });
}

EditOutcome SetXLEngine(MechEditSession& session, bool on) {
  return TryChange(session, [on](MechEditSession& s) { s.XLEngine = on; });
}

EditOutcome SetDoubleHeatSinks(MechEditSession& session, bool on) {
  return TryChange(session, [on](MechEditSession& s) { s.DoubleHeatSinks = on; });
}

EditOutcome SetMASC(MechEditSession& session, bool on) {
  if (on && session.TSM) {
    RefreshDesign(session, false);
    return EditOutcome::RefusedWith(kMascTsmMessage);
  }
  return TryChange(session, [on](MechEditSession& s) { s.MASC = on; });
}

EditOutcome SetTSM(MechEditSession& session, bool on) {
  if (on && session.MASC) {
    RefreshDesign(session, false);
    return EditOutcome::RefusedWith(kMascTsmMessage);
  }
  return TryChange(session, [on](MechEditSession& s) { s.TSM = on; });
}

EditOutcome SetArmorKind(MechEditSession& session, int kind) {
  if (!ArmorKindOffered(session, kind)) return EditOutcome::Refused();
  return TryChange(session, [kind](MechEditSession& s) { s.Armor.SetKind(kind); });
}

EditOutcome ChooseMASCLocation(MechEditSession& session, std::string_view code) {
  session.MASCLocation = MakeLocationCode(code);
  RefreshDesign(session, true);
  return EditOutcome::Taken();
}

}  // namespace torva
