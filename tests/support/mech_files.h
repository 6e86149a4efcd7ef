#pragma once
// Mech records and old records for tests, made by our own codec, and whole files of them.

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "files/mech_record.h"
#include "files/mech_record_v1.h"

namespace torva::testing {

// A sound 293-byte record: a 50-ton Inner Sphere mech, walking 4, nothing installed.
inline MECH_INFO_STRUCT_3 PlainRecord(const std::string& name, int tonnage = 50, int type = 0) {
  MECH_INFO_STRUCT_3 r;
  std::copy_n(name.data(), std::min<std::size_t>(name.size(), 64), r.MechName.Chars);
  r.MechTonnage = static_cast<std::uint8_t>(tonnage);
  r.MechType = static_cast<std::uint8_t>(type);
  r.WalkingMP = 4;
  r.NumHeatSinks = 10;
  r.MechFlags = 0x0E1C | (3 << 13);
  return r;
}

template <typename Record>
std::vector<std::uint8_t> FileOf(const std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes;
  for (const auto& r : records) {
    const auto encoded = EncodeRecord(r);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// The names of the records of a current-layout file, in file order.
inline std::vector<std::string> NamesIn(const std::filesystem::path& path) {
  const auto bytes = ReadBytes(path);
  std::vector<std::string> names;
  for (std::size_t at = 0; at + kRecordSize3 <= bytes.size(); at += kRecordSize3)
    names.emplace_back(PeekMechName(std::span(bytes).subspan(at, kRecordSize3)));
  return names;
}

}  // namespace torva::testing
