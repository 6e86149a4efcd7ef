#include "converter/record_conversion.h"

#include <algorithm>

#include "model/locations.h"

namespace torva {

MECH_INFO_STRUCT_3 ConvertRecord(const MECH_INFO_STRUCT_1& old) {
  MECH_INFO_STRUCT_3 converted;
  static_cast<RecordDesignFields&>(converted) = old;
  converted.Marker = kConvertedMarker;
  // The name and MASC location end at their NUL; nothing behind it is carried over.
  converted.MechName = FixedText<64>{};
  std::copy_n(old.MechName.view().data(), old.MechName.view().size(), converted.MechName.Chars);
  converted.MASCLocation = FixedText<3>{};
  std::copy_n(old.MASCLocation.view().data(), old.MASCLocation.view().size(),
              converted.MASCLocation.Chars);

  // The old versions kept one set of actuator bits for both arms.
  std::uint16_t flags = old.MechFlags;
  if (flags & MF_LEFT_UPPER_ARM) flags |= MF_RIGHT_UPPER_ARM;
  if (flags & MF_LEFT_LOWER_ARM) flags |= MF_RIGHT_LOWER_ARM;
  if (flags & MF_LEFT_HAND) flags |= MF_RIGHT_HAND;
  converted.MechFlags = flags;

  // Old entry i goes to the first empty place, which is place i: the walk stops at the first empty
  // old entry, so the new list stays packed.
  converted.IE.Reset();
  for (int i = 0; i < EquipmentList2::kSize && !old.IE.IsNull(i); ++i) {
    EquipmentInLocation3& entry = converted.IE.EIL[static_cast<std::size_t>(i)];
    entry.EquipmentTableIndex = static_cast<std::int16_t>(old.IE.GetETI(i));
    entry.Location = LegacyLocLookup.MakeValue(old.IE.GetLocation(i)->view());
  }
  return converted;
}

}  // namespace torva
