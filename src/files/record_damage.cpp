/*
 * Checks a record's fields in a fixed order and reports the first that fails, so the engine rating
 * is worked out only from a tonnage the tables hold and a walking MP above zero.
 */
#include "files/record_damage.h"

#include "catalog/construction_tables.h"

namespace torva {

namespace {
constexpr int kHighestMechType = 5;
}

std::string RecordDamage::Message() const {
  return "damaged design: " + Field + " " + std::to_string(Value);
}

std::optional<RecordDamage> FindRecordDamage(const RecordDesignFields& record) {
  if (!TonnageInTables(record.MechTonnage)) return RecordDamage{"MechTonnage", record.MechTonnage};
  if (record.MechType > kHighestMechType) return RecordDamage{"MechType", record.MechType};
  if (record.WalkingMP == 0) return RecordDamage{"WalkingMP", record.WalkingMP};
  // Both bytes widen to int, so the product cannot wrap: 50 * 4 gives 200.
  const int rating = record.MechTonnage * record.WalkingMP;
  if (rating > kMaxEngineRating) return RecordDamage{"engine rating", rating};
  return std::nullopt;
}

}  // namespace torva
