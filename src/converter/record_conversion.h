#pragma once
// One old record (MECH_INFO_STRUCT_1, locations as text) turned into the current layout
// (MECH_INFO_STRUCT_3) as the converter writes it. Reading and writing whole files is
// file_conversion.h's.

#include "files/mech_record.h"
#include "files/mech_record_v1.h"

namespace torva {

// Marker 3, the design fields copied, the left arm's actuator bits repeated for the right arm, and
// the equipment re-listed with location values from the converter's 19 names (-1 for any other
// text), in their order up to the first empty entry.
MECH_INFO_STRUCT_3 ConvertRecord(const MECH_INFO_STRUCT_1& old);

}  // namespace torva
