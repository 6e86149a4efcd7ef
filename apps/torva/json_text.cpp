#include "json_text.h"

#include <array>
#include <cstdint>

namespace torva::cli {
namespace {

// What each byte becomes inside a JSON string: 0 as it stands, 'u' as \u00XX, 'c' a lead byte
// that may start a C1 control (U+0080 to U+009F are C2 80 to C2 9F), else the letter after the
// backslash.
constexpr std::array<char, 256> kEscapes = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = 'u';
  table['\b'] = 'b';
  table['\f'] = 'f';
  table['\n'] = 'n';
  table['\r'] = 'r';
  table['\t'] = 't';
  table['"'] = '"';
  table['\\'] = '\\';
  return table;
}();

constexpr std::array<char, 256> kSafeEscapes = [] {
  std::array<char, 256> table = kEscapes;
  table[0x7F] = 'u';
  table[0xC2] = 'c';
  return table;
}();

void AppendUnicodeEscape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char text[6] = {'\\', 'u', '0', '0', kHex[(code >> 4) & 0xF], kHex[code & 0xF]};
  out.append(text, 6);
}

void AppendEscaped(std::string& out, std::string_view utf8, const std::array<char, 256>& escapes) {
  out += '"';
  std::size_t plain = 0;  // start of the run of bytes not yet copied
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char escape = escapes[static_cast<unsigned char>(utf8[i])];
    if (escape == 0) continue;
    if (escape == 'c') {
      const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
      if (next < 0x80 || next > 0x9F) continue;
      out.append(utf8.data() + plain, i - plain);
      AppendUnicodeEscape(out, next);
      plain = i + 2;
      ++i;
      continue;
    }
    out.append(utf8.data() + plain, i - plain);
    plain = i + 1;
    if (escape == 'u') {
      AppendUnicodeEscape(out, static_cast<unsigned char>(utf8[i]));
      continue;
    }
    const char pair[2] = {'\\', escape};
    out.append(pair, 2);
  }
  out.append(utf8.data() + plain, utf8.size() - plain);
  out += '"';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) { AppendEscaped(out, utf8, kEscapes); }
void AppendSafeJsonString(std::string& out, std::string_view utf8) { AppendEscaped(out, utf8, kSafeEscapes); }

}  // namespace torva::cli
