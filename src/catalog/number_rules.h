#pragma once
// The rules that read the catalogue's printed texts ("1-5", ".5", "t*5000") as numbers. Every
// consumer reads a text value through these, so a value means the same on screen, in the totals and
// on the record sheet.

#include <cstdint>
#include <string_view>

namespace torva {

// Optional sign and the digits after leading blanks; 0 when there are none. "1-5" -> 1, "-" -> 0.
std::int32_t LeadingNumber(std::string_view text);
// The LeadingNumber after the first '-', else of the whole text. "1-5" -> 5, "8" -> 8, "-" -> 0.
std::int32_t UpperNumber(std::string_view text);
// The decimal number at the start of the text. ".25" -> 0.25, "-" -> 0.
float TonsValue(std::string_view text);
// Cost and combat value: digits as they stand, "t*N" as N per ton of the design, else 0.
std::int32_t ScaledValue(std::string_view text, int tonnage);

}  // namespace torva
