/*
 * Converts a mech record between its struct and its 293 file bytes: marker, shared design fields,
 * equipment entries, then MASC location. Encoding and decoding work from the same offset
 * constants, so changing one moves both directions together. The Peek functions use them too, but
 * read a single field straight from the raw bytes without decoding the rest.
 */
#include "files/mech_record.h"

#include <cstring>

#include "files/record_bytes.h"
#include "files/record_design_fields.h"

namespace torva {
namespace {

using namespace record_bytes;

constexpr std::size_t kMarkerAt = 0;
constexpr std::size_t kFieldsAt = 1;
constexpr std::size_t kEquipmentAt = 78;
constexpr std::size_t kEntrySize = 4;
constexpr std::size_t kMascAt = 290;
constexpr std::size_t kNameAt = kFieldsAt;
constexpr std::size_t kTonnageAt = kFieldsAt + 64;
constexpr std::size_t kTypeAt = kFieldsAt + 65;

// The parts must meet without gap or overlap, so that EncodeRecord fills every byte: 1 + 77 = 78,
// 78 + 4 * 53 = 290, 290 + 3 = 293.
static_assert(kFieldsAt + kDesignFieldsSize == kEquipmentAt);
static_assert(kEquipmentAt + kEntrySize * 53 == kMascAt);
static_assert(kMascAt + 3 == kRecordSize3);

}  // namespace

int MECH_INFO_STRUCT_3::RulesLevel() const {
  if (Marker <= kConvertedMarker) return 3;
  // Bits 13 and 14 give a number from 0 to 3: flags of 0x4000 yield 2.
  return (MechFlags & MF_RULES_LEVEL) >> kRulesLevelShift;
}

int MECH_INFO_STRUCT_3::ArmorType() const {
  return ((MechFlags & MF_ARMOR_TYPE_LOW) ? 1 : 0) + ((MechFlags & MF_ARMOR_TYPE_HIGH) ? 2 : 0);
}

void EncodeRecord(const MECH_INFO_STRUCT_3& record, std::span<std::uint8_t, kRecordSize3> out) {
  out[kMarkerAt] = record.Marker;
  EncodeDesignFields(record, out, kFieldsAt, kMascAt);
  for (std::size_t i = 0; i < record.IE.EIL.size(); ++i) {
    PutSigned16(out, kEquipmentAt + i * kEntrySize, record.IE.EIL[i].EquipmentTableIndex);
    PutSigned16(out, kEquipmentAt + i * kEntrySize + 2, record.IE.EIL[i].Location);
  }
}

RecordBytes3 EncodeRecord(const MECH_INFO_STRUCT_3& record) {
  RecordBytes3 bytes{};
  EncodeRecord(record, bytes);
  return bytes;
}

MECH_INFO_STRUCT_3 DecodeRecord3(std::span<const std::uint8_t, kRecordSize3> bytes) {
  MECH_INFO_STRUCT_3 record;
  record.Marker = bytes[kMarkerAt];
  DecodeDesignFields(bytes, kFieldsAt, kMascAt, record);
  // Every entry is copied as it stands; the list's readers stop at the first empty one.
  for (std::size_t i = 0; i < record.IE.EIL.size(); ++i) {
    record.IE.EIL[i].EquipmentTableIndex = GetSigned16(bytes, kEquipmentAt + i * kEntrySize);
    record.IE.EIL[i].Location = GetSigned16(bytes, kEquipmentAt + i * kEntrySize + 2);
  }
  return record;
}

// The view points into the record's own bytes, so it must be used or copied before that buffer is
// refilled. The record must hold at least 65 bytes, since without a NUL all 64 are searched.
std::string_view PeekMechName(std::span<const std::uint8_t> record) {
  const auto* chars = reinterpret_cast<const char*>(record.data() + kNameAt);
  const void* nul = std::memchr(chars, '\0', 64);
  return {chars, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - chars) : 64};
}

std::uint8_t PeekMechTonnage(std::span<const std::uint8_t> record) { return record[kTonnageAt]; }
std::uint8_t PeekMechType(std::span<const std::uint8_t> record) { return record[kTypeAt]; }

}  // namespace torva
