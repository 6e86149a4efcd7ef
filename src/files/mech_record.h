#pragma once
// The mech file record MECH_INFO_STRUCT_3 (293 bytes), the only one the program reads and writes:
// its fields, the bits of its flag word, and its byte-exact little-endian encoding. Turning a
// design into a record and back is design_record.h; whole files are record_file.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalog/fixed_text.h"
#include "model/equipment_list.h"

namespace torva {

inline constexpr std::size_t kRecordSize3 = 293;
using RecordBytes3 = std::array<std::uint8_t, kRecordSize3>;

// Marker byte: what wrote the record. Up to kConvertedMarker the record carries no rules level.
inline constexpr std::uint8_t kConvertedMarker = 3;
inline constexpr std::uint8_t kCurrentMarker = 4;

enum MechFlag : std::uint16_t {
  MF_DOUBLE_HEAT_SINKS = 0x0001,
  MF_MASC = 0x0002,
  MF_LEFT_UPPER_ARM = 0x0004,
  MF_LEFT_LOWER_ARM = 0x0008,
  MF_LEFT_HAND = 0x0010,
  MF_ENDO_STEEL = 0x0020,
  MF_XL_ENGINE = 0x0040,
  MF_ARMOR_TYPE_LOW = 0x0080,
  MF_TRIPLE_STRENGTH_MYOMER = 0x0100,
  MF_RIGHT_UPPER_ARM = 0x0200,
  MF_RIGHT_LOWER_ARM = 0x0400,
  MF_RIGHT_HAND = 0x0800,
  MF_ARMOR_TYPE_HIGH = 0x1000,
  MF_RULES_LEVEL = 0x6000,
};
inline constexpr int kRulesLevelShift = 13;

// The seven armour bytes, in record order; left and right share one value.
struct RecordArmor {
  std::uint8_t Head = 0;
  std::uint8_t RLTorso = 0;
  std::uint8_t RLLeg = 0;
  std::uint8_t RLArm = 0;
  std::uint8_t RLTorsoRear = 0;
  std::uint8_t CenterTorso = 0;
  std::uint8_t CenterTorsoRear = 0;
};

// The fields both record layouts share, between the name and the equipment list.
struct RecordDesignFields {
  FixedText<64> MechName;  // NUL-terminated in a sound record; a damaged one may fill all 64
  std::uint8_t MechTonnage = 0;
  std::uint8_t MechType = 0;
  std::uint8_t WalkingMP = 0;
  std::uint8_t NumHeatSinks = 0;
  std::uint16_t MechFlags = 0;
  RecordArmor Armor;
  FixedText<3> MASCLocation;  // meaningful only with MF_MASC
};

struct MECH_INFO_STRUCT_3 : RecordDesignFields {
  std::uint8_t Marker = kCurrentMarker;
  EquipmentList IE;

  MECH_INFO_STRUCT_3() = default;
  // A record is its bytes: a copy keeps all 53 entries as they stand, also those behind the end of
  // the list, which an EquipmentList's own assignment leaves out.
  MECH_INFO_STRUCT_3(const MECH_INFO_STRUCT_3& other) : RecordDesignFields(other), Marker(other.Marker) {
    IE.EIL = other.IE.EIL;
  }
  MECH_INFO_STRUCT_3& operator=(const MECH_INFO_STRUCT_3& other) {
    RecordDesignFields::operator=(other);
    Marker = other.Marker;
    IE.EIL = other.IE.EIL;
    return *this;
  }

  // The rules level the record gives its design: 3 for records without one (marker 3 or less).
  int RulesLevel() const;
  // The armour type number: 0 Normal, 1 Ferro-Fibrous, 2 Blazer, 3 Glazed.
  int ArmorType() const;
};

void EncodeRecord(const MECH_INFO_STRUCT_3& record, std::span<std::uint8_t, kRecordSize3> out);
RecordBytes3 EncodeRecord(const MECH_INFO_STRUCT_3& record);
MECH_INFO_STRUCT_3 DecodeRecord3(std::span<const std::uint8_t, kRecordSize3> bytes);

// Single fields read straight from the bytes, for scans over whole files that look at nothing
// else. The name stops at its NUL or at the end of its 64 bytes.
std::string_view PeekMechName(std::span<const std::uint8_t> record);
std::uint8_t PeekMechTonnage(std::span<const std::uint8_t> record);
std::uint8_t PeekMechType(std::span<const std::uint8_t> record);

}  // namespace torva
