#pragma once
// The run of fields from MechName to CenterTorsoRear that both record layouts store alike, at
// different offsets. Used by the two record codecs only.

#include <cstddef>
#include <cstdint>
#include <span>

#include "files/mech_record.h"

namespace torva {

// Bytes from MechName to CenterTorsoRear.
inline constexpr std::size_t kDesignFieldsSize = 77;

void EncodeDesignFields(const RecordDesignFields& fields, std::span<std::uint8_t> bytes,
                        std::size_t at, std::size_t mascAt);
void DecodeDesignFields(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t mascAt,
                        RecordDesignFields& fields);

}  // namespace torva
