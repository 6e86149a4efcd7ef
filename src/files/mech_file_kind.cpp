/*
 * Decides from its size and first record whether a file holds designs in the current or the old
 * layout. FirstRecord opens the file with one record size and gives up unless the length fits it,
 * and a layout test then looks at marker, text fields and mech type. Later records are not
 * examined.
 */
#include "files/mech_file_kind.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "files/mech_record.h"
#include "files/mech_record_v1.h"
#include "files/record_file.h"
#include "model/mech_types.h"

namespace torva {
namespace {

bool HasNul(std::span<const std::uint8_t> field) { return std::find(field.begin(), field.end(), 0) != field.end(); }

// Forgebay writes marker 4, the converter 3.
bool LooksLikeCurrentRecord(std::span<const std::uint8_t> record) {
  return record[0] <= 4 && HasNul(record.subspan(1, 64)) && IsMechType(record[66]);
}

std::optional<std::vector<std::uint8_t>> FirstRecord(const std::filesystem::path& path, std::size_t recordSize) {
  std::error_code error;
  auto file = RecordFile::Open(path, RecordFile::Mode::Read, recordSize, error);
  if (!file) return std::nullopt;
  const auto size = file->Size();
  // The length must be a whole number of records: for the 505-byte layout 1010 bytes pass and 1011
  // do not.
  if (!size || *size == 0 || *size % recordSize != 0) return std::nullopt;
  const auto first = file->Next();
  if (first.empty()) return std::nullopt;
  return std::vector<std::uint8_t>(first.begin(), first.end());
}

}  // namespace

bool LooksLikeOldRecord(std::span<const std::uint8_t> record) {
  // The size is compared first, since the fixed offsets below would otherwise reach past a shorter
  // span.
  if (record.size() != kRecordSize1 || record[kOldMarkerAt] != kOldMarker) return false;
  if (!HasNul(record.subspan(0, 64)) || !HasNul(record.subspan(502, 3)) || !IsMechType(record[65])) return false;
  // Each used entry of the old list, up to the first empty one, names its location as a text of
  // at most five characters.
  for (std::size_t at = 77; at < 77 + 53 * 8; at += 8) {
    // An entry is two bytes followed by six of text, and two 0xFF bytes mark the first empty one.
    // The 53 entries fill bytes 77 to 500.
    if (record[at] == 0xFF && record[at + 1] == 0xFF) break;
    if (!HasNul(record.subspan(at + 2, 6))) return false;
  }
  return true;
}

bool ReadsAsMechFile(const std::filesystem::path& path) {
  if (const auto current = FirstRecord(path, kRecordSize3); current && LooksLikeCurrentRecord(*current)) return true;
  const auto old = FirstRecord(path, kRecordSize1);
  return old && LooksLikeOldRecord(*old);
}

}  // namespace torva
