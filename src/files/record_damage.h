#pragma once
// The test that keeps a damaged record from being opened: a field whose value would index outside
// the rules tables or the type lists. The rest of the file stays usable; listing shows such a
// record as it stands.

#include <optional>
#include <string>

#include "files/mech_record.h"

namespace torva {

struct RecordDamage {
  std::string Field;  // "MechTonnage", "MechType", "WalkingMP" or "engine rating"
  int Value = 0;

  // "damaged design: MechTonnage 7"
  std::string Message() const;
};

// The first damaged field of a record (tonnage, type, walking MP, engine rating), or nothing.
std::optional<RecordDamage> FindRecordDamage(const RecordDesignFields& record);

}  // namespace torva
