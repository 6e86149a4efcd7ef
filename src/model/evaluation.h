#pragma once
// Weighs a design and counts its slots, heat and damage after every change (Evaluate), and answers
// the questions the editor asks of the installed equipment. The one rule enforced while editing is
// the slot rule (CritsLeft < 0); the caller that made the change undoes it. Overweight is reported
// through TotalTons and refused only by saving and printing.

#include "model/mech_edit_session.h"

namespace torva {

// The full recomputation: the per-location slot table, Endo Steel, XL engine, MASC (which it may
// switch off when no location has room), TSM, heat sinks, armour, the installed equipment with its
// values resolved for the design, TotalTons and the slot totals. Allocates nothing.
void Evaluate(MechEditSession& session);

// Marks the design changed when asked, evaluates, and says whether the window may show it: false
// when CritsLeft is negative, the caller then undoes its change and refreshes again.
bool RefreshDesign(MechEditSession& session, bool markChanged);

// Questions over the installed equipment rows (ammunition and foreign ids never match).
bool HasCommandConsole(const MechEditSession& session);
bool HasJumpBooster(const MechEditSession& session);
bool HasJumpJet(const MechEditSession& session);
// The highest rules level of the installed equipment rows, at least 1.
int MaxEquipmentLevel(const MechEditSession& session);

// Sum of the Tons of the installed Energy and Ballistic rows, and the Clan targeting computer size
// it gives (a ton and a slot per five tons or part thereof).
float TargetingWeaponTons(const MechEditSession& session);
int TargetingComputerSize(const MechEditSession& session);

// Keeps the targeting computer in step with the weapons after equipment was added or removed.
struct TargetingComputerUpdate {
  bool SizeChanged = false;  // the lists showing the computer need its new line
  bool Overfull = false;     // some location now holds more slots than it has
};
// When the size differs from LastTargetingComputerTons: records it, refreshes the design (marking
// it changed) and reports AnyOverfull. Otherwise changes nothing and refreshes nothing.
TargetingComputerUpdate UpdateTargetingComputer(MechEditSession& session);

// After a record has been applied to the session (design fields and IE set): the type is applied
// once more (its normalisations), the targeting computer's size recorded, Changed cleared and the
// design refreshed, with one evaluation, without marking it changed. Returns what RefreshDesign
// returns.
bool SettleLoadedDesign(MechEditSession& session);

}  // namespace torva
