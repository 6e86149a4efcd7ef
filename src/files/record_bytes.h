#pragma once
// Little-endian reading and writing of the fixed-width fields of the file records, the same on any
// host. Only the record codecs use it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace torva::record_bytes {

inline std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline std::int16_t GetSigned16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int16_t>(Get16(bytes, at));
}
inline void Put16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutSigned16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value) {
  Put16(bytes, at, static_cast<std::uint16_t>(value));
}

template <std::size_t N>
void GetChars(std::span<const std::uint8_t> bytes, std::size_t at, char (&out)[N]) {
  std::memcpy(out, bytes.data() + at, N);
}
template <std::size_t N>
void PutChars(std::span<std::uint8_t> bytes, std::size_t at, const char (&in)[N]) {
  std::memcpy(bytes.data() + at, in, N);
}

}  // namespace torva::record_bytes
