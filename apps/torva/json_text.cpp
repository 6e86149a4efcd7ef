#include "json_text.h"

#include <array>
#include <cstdint>

namespace torva::cli {
namespace {

// What each byte becomes inside a JSON string: 0 as it stands, 'u' as \u00XX, else the letter
// after the backslash.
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

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  std::size_t plain = 0;  // start of the run of bytes not yet copied
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char escape = kEscapes[static_cast<unsigned char>(utf8[i])];
    if (escape == 0) continue;
    out.append(utf8.data() + plain, i - plain);
    plain = i + 1;
    if (escape != 'u') {
      const char pair[2] = {'\\', escape};
      out.append(pair, 2);
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const char code[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
    out.append(code, 6);
  }
  out.append(utf8.data() + plain, utf8.size() - plain);
  out += '"';
}

}  // namespace torva::cli
