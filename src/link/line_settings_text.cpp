/*
 * Turns a port name into its default settings text and reads such text back into a settings
 * structure. Reading goes from the outside in: the text is cut at its last colon, the right-hand
 * part is split at its commas, and one small reader per field answers with a value or nothing.
 * Only when all four have answered are ranges and combinations judged, in a single test, so a
 * caller gets complete settings or none.
 */
#include "link/line_settings_text.h"

#include <charconv>
#include <vector>

namespace torva {
namespace {

// Each comma ends a field, so n commas give n + 1 fields and empty ones are kept: "2400,,8,1"
// gives four, the second empty. The fields are views into the caller's characters and must not
// outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::optional<int> Number(std::string_view field) {
  int value = 0;
  // The whole field must be digits, with a minus sign allowed: "8x" stops before the end and
  // fails, as do a leading blank, a plus sign or a number too big for int. Range is left to the
  // caller.
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<SerialParity> ParityOf(std::string_view field) {
  if (field.size() != 1) return std::nullopt;
  switch (field.front()) {
    case 'n': case 'N': return SerialParity::None;
    case 'o': case 'O': return SerialParity::Odd;
    case 'e': case 'E': return SerialParity::Even;
    case 'm': case 'M': return SerialParity::Mark;
    case 's': case 'S': return SerialParity::Space;
    default: return std::nullopt;
  }
}

std::optional<SerialStopBits> StopBitsOf(std::string_view field) {
  if (field == "1") return SerialStopBits::One;
  if (field == "1.5") return SerialStopBits::OneAndHalf;
  if (field == "2") return SerialStopBits::Two;
  return std::nullopt;
}

}  // namespace

std::string LinkSettingsText(std::string_view portName) {
  return std::string(portName) + ":2400,n,8,1";
}

std::optional<SerialLineSettings> ParseLineSettings(std::string_view text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view name = text.substr(0, colon);
  if (name.find_first_of(", \t") != std::string_view::npos) return std::nullopt;

  const std::vector<std::string_view> fields = SplitFields(text.substr(colon + 1));
  // A trailing comma counts as a fifth, empty field, so "2400,n,8,1," is refused here. The
  // indexing below relies on this test.
  if (fields.size() != 4) return std::nullopt;
  const std::optional<int> baud = Number(fields[0]);
  const std::optional<SerialParity> parity = ParityOf(fields[1]);
  const std::optional<int> dataBits = Number(fields[2]);
  const std::optional<SerialStopBits> stopBits = StopBitsOf(fields[3]);
  // 1.5 stop bits go only with 5 data bits, on every UART that has them.
  if (!baud || *baud < 50 || *baud > 4000000 || !parity || !dataBits || *dataBits < 5 ||
      *dataBits > 8 || !stopBits || (*stopBits == SerialStopBits::OneAndHalf && *dataBits != 5)) {
    return std::nullopt;
  }
  return SerialLineSettings{
      .BaudRate = *baud, .Parity = *parity, .DataBits = *dataBits, .StopBits = *stopBits};
}

}  // namespace torva
