#pragma once
// Whether a file's bytes read as a mech file of either record layout, so that a program writing
// something else (a record sheet, say) can refuse to write over a user's designs.

#include <filesystem>
#include <span>
#include <cstdint>

namespace torva {

// A whole number of records of one layout, the first of which looks like a record of it. An
// empty file holds no designs and does not count.
bool ReadsAsMechFile(const std::filesystem::path& path);

// Whether one 505-byte record looks like one of the old layout: its marker, a NUL inside each text
// field, a known mech type.
bool LooksLikeOldRecord(std::span<const std::uint8_t> record);

}  // namespace torva
