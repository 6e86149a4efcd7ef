/*
 * Turns the state of an edit session into entries of the sheet's critical tables. Each function
 * tests flags or walks the installed list, then hands location codes and slot counts to
 * WriteCriticals, or a total to SpreadCriticals. Both move the cursors in SheetSlotCounters, so
 * ResetSlotCounters has to run first and the order of the calls decides which slots an entry gets.
 * Spreading belongs after the entries with a fixed location: WriteCriticals checks no bound and
 * could run past a table that spreading had filled.
 */
#include "sheets/sheet_critical_entries.h"

#include "catalog/catalog.h"
#include "catalog/construction_tables.h"
#include "model/installed_rows.h"
#include "model/mech_edit_session.h"
#include "sheets/sheet_slots.h"

namespace torva {

namespace {

constexpr int kSpecialArmorSlots = 14;  // the sheet's count for Blazer and Glazed armour

}  // namespace

void WriteArmActuators(MechEditSession& session) {
  const ArmActuators& a = session.Actuators;
  // Row order is slot order within an arm. An absent actuator leaves no gap: on a biped without
  // the lower arm actuator, the upper one takes slot 2 and the hand slot 3.
  const struct {
    bool Present;
    const char* Code;
    const char* Text;
  } actuators[] = {
      {a.LeftUpperArm, "LA", "Upper Arm Actuator"}, {a.RightUpperArm, "RA", "Upper Arm Actuator"},
      {a.LeftLowerArm, "LA", "Lower Arm Actuator"}, {a.RightLowerArm, "RA", "Lower Arm Actuator"},
      {a.LeftHand, "LA", "Hand Actuator"},          {a.RightHand, "RA", "Hand Actuator"},
  };
  for (const auto& actuator : actuators)
    if (actuator.Present) WriteCriticals(actuator.Code, 1, actuator.Text, session);
}

void WriteXLEngine(MechEditSession& session) {
  if (!session.XLEngine) return;
  const int slots = XLEngineSlotsPerSideTorso(IsInnerSphere(session));
  WriteCriticals("LT", slots, "XL Engine", session);
  WriteCriticals("RT", slots, "XL Engine", session);
}

void PlaceInstalledEquipment(MechEditSession& session) {
  const EquipmentList& list = session.IE;
  for (int pos = 0; !list.IsNull(pos); ++pos) {
    const InstalledRow& row = InstalledRowOf(list.GetETI(pos));
    if (row.Kind == IdKind::Equipment) {
      const int slots = InstalledNumbers(row, session).Crits;
      const std::string_view text = row.Equipment->Name.trimmed();
      if (list.SplitLocation(pos)) {
        const SplitPart first = list.SplitFirst(pos);
        WriteCriticals(first.Name, first.Crits, text, session);
        // The second location gets the remainder, so the parts always add up to the item's total:
        // 10 slots with 6 in the first leave 4 here.
        WriteCriticals(list.SplitSecond(pos), slots - first.Crits, text, session);
      } else {
        WriteCriticals(list.LocNoRear(pos), slots, text, session);
      }
    } else if (row.Kind == IdKind::Ammo) {
      WriteCriticals(list.LocNoRear(pos), row.Numbers.Crits, row.Ammo->Name.trimmed(), session);
    }
  }
}

void WriteMASC(MechEditSession& session) {
  if (!session.MASC) return;
  // The MASC's tonnage serves as its slot count, so Totals must be current.
  WriteCriticals(session.MASCLocation.view(), session.Totals.MASCTons, "MASC", session);
}

void SpreadStructureAndArmor(MechEditSession& session) {
  const bool innerSphere = IsInnerSphere(session);
  if (session.EndoSteel) SpreadCriticals("Endo Steel", EndoSteelSlots(innerSphere), 1, session);
  const int kind = session.Armor.Kind();
  // With every table at its biped start value, 14 slots take 8 in the first round and 6 in the
  // second, where the head is already full.
  if (kind == FerroFibrousArmor) SpreadCriticals("Ferro-fibrous", innerSphere ? 14 : 7, 1, session);
  if (kind == BlazerArmor && innerSphere) SpreadCriticals("Blazer Armor", kSpecialArmorSlots, 1, session);
  if (kind == GlazedArmor && innerSphere) SpreadCriticals("Glazed Armor", kSpecialArmorSlots, 1, session);
  if (session.TSM) SpreadCriticals("Triple Strength Myomer", kTsmSlots, 1, session);
}

}  // namespace torva
