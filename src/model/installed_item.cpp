/*
 * Joins an installed entry to its catalogue row, trying equipment first and ammunition second. An
 * id found in neither keeps its Id and location but stays Foreign with empty values.
 */
#include "model/installed_item.h"

#include "model/locations.h"
#include "model/mech_edit_session.h"

namespace torva {

std::string_view InstalledItem::Name() const {
  if (Equipment != nullptr) return Equipment->Name.trimmed();
  if (Ammo != nullptr) return Ammo->Name.trimmed();
  return {};
}

InstalledItem DescribeInstalled(const MechEditSession& session, int pos) {
  InstalledItem item;
  if (session.IE.IsNull(pos)) return item;
  item.Id = session.IE.GetETI(pos);
  item.Location = session.IE.GetLocationValue(pos);
  item.LocationName = LocLookup.NameFromIndex(item.Location);
  if (const int row = FindEquipment(item.Id); row >= 0) {
    item.Kind = InstalledKind::Equipment;
    item.Equipment = &EquipmentTable[static_cast<std::size_t>(row)];
    // Equipment values are resolved on each call, so the item is a snapshot: describe the entry
    // again after the design changes.
    item.Values = ResolveForSession(*item.Equipment, session);
  } else if (const int lot = FindAmmo(item.Id); lot >= 0) {
    item.Kind = InstalledKind::Ammo;
    item.Ammo = &AmmoTable[static_cast<std::size_t>(lot)];
    item.Values.Tons = item.Ammo->Tons;
    item.Values.Crits = item.Ammo->Crits;
  }
  return item;
}

}  // namespace torva
