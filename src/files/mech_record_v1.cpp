/*
 * Converts the 505-byte record, whose design fields start at offset 0 and whose marker comes after
 * the equipment list instead of leading. Encoding and decoding walk the same offsets and copy
 * every entry, empty ones included.
 */
#include "files/mech_record_v1.h"

#include "files/record_bytes.h"
#include "files/record_design_fields.h"

namespace torva {
namespace {

using namespace record_bytes;

constexpr std::size_t kFieldsAt = 0;
constexpr std::size_t kEquipmentAt = 77;
constexpr std::size_t kEntrySize = 8;
constexpr std::size_t kMascAt = 502;

static_assert(kFieldsAt + kDesignFieldsSize == kEquipmentAt);
// The list ends where the marker sits, 77 + 8 * 53 = 501, and the MASC location then takes 502 to
// 504.
static_assert(kEquipmentAt + kEntrySize * EquipmentList2::kSize == kOldMarkerAt);
static_assert(kMascAt + 3 == kRecordSize1);

}  // namespace

void EncodeRecord(const MECH_INFO_STRUCT_1& record, std::span<std::uint8_t, kRecordSize1> out) {
  EncodeDesignFields(record, out, kFieldsAt, kMascAt);
  for (std::size_t i = 0; i < record.IE.EIL.size(); ++i) {
    // Entry 2 starts at 77 + 2 * 8 = 93: its index takes bytes 93 and 94, its location text 95 to
    // 100.
    const std::size_t at = kEquipmentAt + i * kEntrySize;
    PutSigned16(out, at, record.IE.EIL[i].EquipmentTableIndex);
    PutChars(out, at + 2, record.IE.EIL[i].Location.Chars);
  }
  out[kOldMarkerAt] = record.Marker;
}

RecordBytes1 EncodeRecord(const MECH_INFO_STRUCT_1& record) {
  RecordBytes1 bytes{};
  EncodeRecord(record, bytes);
  return bytes;
}

MECH_INFO_STRUCT_1 DecodeRecord1(std::span<const std::uint8_t, kRecordSize1> bytes) {
  MECH_INFO_STRUCT_1 record;
  DecodeDesignFields(bytes, kFieldsAt, kMascAt, record);
  for (std::size_t i = 0; i < record.IE.EIL.size(); ++i) {
    const std::size_t at = kEquipmentAt + i * kEntrySize;
    record.IE.EIL[i].EquipmentTableIndex = GetSigned16(bytes, at);
    GetChars(bytes, at + 2, record.IE.EIL[i].Location.Chars);
  }
  record.Marker = bytes[kOldMarkerAt];
  return record;
}

}  // namespace torva
