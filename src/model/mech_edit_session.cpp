/*
 * Creates, resets and retypes a design, and gathers the facts the catalogue needs to resolve a row
 * for it. Defaults and type changes set only the inputs and capacities; the used slots and the
 * other totals are not worked out here, so an evaluation has to follow.
 */
#include "model/mech_edit_session.h"

#include <new>

#include "catalog/construction_tables.h"
#include "model/evaluation.h"

namespace torva {
namespace {

// These must equal the sums of the slot table's capacities: four-legged designs lose 9 slots in
// each arm row, and 53 - 18 = 35.
constexpr int kCritCapacity = 53;
constexpr int kFourLeggedCritCapacity = 35;

}  // namespace

std::unique_ptr<MechEditSession> CreateSession(SessionWindowId window) {
  std::unique_ptr<MechEditSession> session(new (std::nothrow) MechEditSession);
  if (!session) return nullptr;
  session->Window = window;
  SetDefaults(*session);
  return session;
}

void DestroySession(std::unique_ptr<MechEditSession>& session) {
  if (session) session->HeatSinkPlaces.Clear();
  session.reset();
}

// Window, MechName, MASCLocation, the heat-sink places and the file names are not touched, so they
// survive a reset.
void SetDefaults(MechEditSession& session) {
  session.MechType = ClanMech;
  session.MechTonnage = 10;
  session.WalkingMP = 1;
  session.NumHeatSinks = 10;
  session.RulesLevel = 3;
  session.Changed = false;
  session.TSM = false;
  session.MASC = false;
  session.DoubleHeatSinks = false;
  session.XLEngine = false;
  session.EndoSteel = false;
  session.Armor = ArmorAllocation{};
  session.Actuators.SetAll(true);
  session.IE.Reset();
  session.SavedIE.Reset();
  session.FreeCrits.ResetUsed();
  // The capacities go with the 53 slots of a two-legged design, until a type is applied.
  session.FreeCrits.SetArmCapacity(kArmCapacity);
  // Clearing the totals also clears CritCapacity, so it is set afterwards.
  session.Totals = DesignTotals{};
  session.Totals.CritCapacity = kCritCapacity;
  session.LastTargetingComputerTons = 0;
}

// The type is stored first because the tests below and Frame() read it; the tonnage must already
// be set, as the armour maxima depend on it. Going back to a two-legged type restores the arm
// slots but not the actuators.
void ApplyMechType(MechEditSession& session, int type) {
  session.MechType = static_cast<std::uint8_t>(type);
  if (IsFourLegged(session)) {
    session.Totals.CritCapacity = kFourLeggedCritCapacity;
    session.FreeCrits.SetArmCapacity(kFrontLegCapacity);
    session.Actuators.SetAll(false);
  } else {
    session.Totals.CritCapacity = kCritCapacity;
    session.FreeCrits.SetArmCapacity(kArmCapacity);
  }
  if (!IsInnerSphere(session) && (session.Armor.IsBlazer() || session.Armor.IsGlazed()))
    session.Armor.SetKind(NormalArmor);
  session.Armor.ClampToMaximum(session.Frame());
}

DesignFacts TonnageFactsOf(const MechEditSession& session) {
  DesignFacts facts;
  facts.MechTonnage = session.MechTonnage;
  facts.RulesLevel = session.RulesLevel;
  facts.InnerSphere = IsInnerSphere(session);
  return facts;
}

// Each call sums the installed weapons again, so a loop over entries that needs no weapon tons
// should use TonnageFactsOf.
DesignFacts DesignFactsOf(const MechEditSession& session) {
  DesignFacts facts = TonnageFactsOf(session);
  facts.TargetingWeaponTons = TargetingWeaponTons(session);
  return facts;
}

ResolvedValues ResolveForSession(const EquipmentTableEntry& row, const MechEditSession& session) {
  return ResolveForDesign(row, DesignFactsOf(session));
}

}  // namespace torva
