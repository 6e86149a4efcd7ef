#pragma once
// The record MECH_INFO_STRUCT_1 (505 bytes) of the editor's versions 1.0 and 2.0, which only the
// converter reads: its fields, its equipment list with locations as text (EquipmentList2), and its
// byte-exact little-endian encoding.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "catalog/fixed_text.h"
#include "files/mech_record.h"

namespace torva {

inline constexpr std::size_t kRecordSize1 = 505;
using RecordBytes1 = std::array<std::uint8_t, kRecordSize1>;
// The marker every record of the old versions carries at offset 501.
inline constexpr std::uint8_t kOldMarker = 1;

struct EquipmentInLocation2 {
  std::int16_t EquipmentTableIndex = -1;
  FixedText<6> Location;  // a location name as text
};

class EquipmentList2 {
 public:
  static constexpr int kSize = 53;

  EquipmentList2() { Reset(); }
  void Reset() {
    for (auto& entry : EIL) entry.EquipmentTableIndex = -1;
  }
  bool IsNull(int i) const { return i < 0 || i >= kSize || EIL[static_cast<std::size_t>(i)].EquipmentTableIndex == -1; }
  int GetETI(int i) const { return (i < 0 || i >= kSize) ? -1 : EIL[static_cast<std::size_t>(i)].EquipmentTableIndex; }
  // The entry's location text (stopping at its NUL or at 6 bytes); nullptr outside 0..52.
  const FixedText<6>* GetLocation(int i) const {
    return (i < 0 || i >= kSize) ? nullptr : &EIL[static_cast<std::size_t>(i)].Location;
  }

  std::array<EquipmentInLocation2, kSize> EIL{};
};

struct MECH_INFO_STRUCT_1 : RecordDesignFields {
  std::uint8_t Marker = kOldMarker;
  EquipmentList2 IE;
};

// Offset of the marker byte: the one byte the converter tells the layouts apart by.
inline constexpr std::size_t kOldMarkerAt = 501;

void EncodeRecord(const MECH_INFO_STRUCT_1& record, std::span<std::uint8_t, kRecordSize1> out);
RecordBytes1 EncodeRecord(const MECH_INFO_STRUCT_1& record);
MECH_INFO_STRUCT_1 DecodeRecord1(std::span<const std::uint8_t, kRecordSize1> bytes);

}  // namespace torva
