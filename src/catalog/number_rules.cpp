#include "catalog/number_rules.h"

#include <charconv>
#include <system_error>
#include <limits>

namespace torva {

std::int32_t LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Widened so that a long run of digits saturates instead of overflowing.
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t UpperNumber(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return LeadingNumber(text);
  return LeadingNumber(text.substr(dash + 1));
}

float TonsValue(std::string_view text) {
  // Read with the '.' of the printed tables whatever the program's locale says: a desktop set to a
  // language with a decimal comma must not make a half-ton item weigh nothing.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  float value = 0.0f;
  const std::from_chars_result read = std::from_chars(text.data() + i, text.data() + text.size(), value);
  return read.ec == std::errc{} ? value : 0.0f;
}

std::int32_t ScaledValue(std::string_view text, int tonnage) {
  if (text.empty()) return 0;
  if (text[0] >= '0' && text[0] <= '9') return LeadingNumber(text);
  if (text[0] == 't') return text.size() > 2 ? LeadingNumber(text.substr(2)) * tonnage : 0;
  return 0;
}

}  // namespace torva
