/*
 * Scans the installed entries in order up to the first empty one, so entries must be packed
 * without gaps.
 */
#include "model/hand_weapon.h"

#include "catalog/catalog.h"
#include "model/mech_edit_session.h"

namespace torva {

int FindHandWeapon(std::string_view code, const MechEditSession& session) {
  const EquipmentList& ie = session.IE;
  for (int pos = 0; pos < kEquipmentListSize && !ie.IsNull(pos); ++pos) {
    const int row = FindEquipment(ie.GetETI(pos));
    // Ammunition and foreign ids have no equipment row.
    if (row < 0) continue;
    if (!EquipmentTable[static_cast<std::size_t>(row)].Has(HandHeld | Mace)) continue;
    if (ie.GetLocation(pos) == code) return pos;
  }
  return -1;
}

}  // namespace torva
