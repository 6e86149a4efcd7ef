/*
 * Converts between code page 1252 and UTF-8 by way of single code points. One table serves both
 * directions for bytes 0x80 to 0x9F; the other bytes equal their code points. Malformed UTF-8
 * doesn't stop a conversion: it decodes to U+FFFD, which then becomes '?' in ANSI text.
 */
#include "text/ansi_text.h"

#include <array>
#include <cstdint>

namespace torva {
namespace {

// Code points of bytes 0x80..0x9F. The five bytes the code page leaves without a character stand
// for the C1 control of the same number, as Windows maps them, so that every byte survives the
// way to UTF-8 and back.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The table is searched backwards here: U+20AC sits at index 0 and gives byte 0x80.
char AnsiByte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

// Gives 0 for a byte that can't start a sequence, such as a continuation byte.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

}  // namespace

// Each branch puts the top bits behind a length marker and six bits into each further byte: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t AnsiCodePoint(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kHighControls[byte - 0x80];
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  AppendAnsiAsUtf8(out, ansi);
  return out;
}

void AppendAnsiAsUtf8(std::string& out, std::string_view ansi) {
  // Runs of plain ASCII, by far the most common text, go across in one piece.
  std::size_t i = 0;
  while (i < ansi.size()) {
    std::size_t run = i;
    while (run < ansi.size() && static_cast<unsigned char>(ansi[run]) < 0x80) ++run;
    out.append(ansi.substr(i, run - i));
    // The text ended within an ASCII run, so there is no high byte at this index to convert.
    if (run == ansi.size()) break;
    AppendUtf8(out, AnsiCodePoint(static_cast<unsigned char>(ansi[run])));
    i = run + 1;
  }
}

std::u32string Utf8CodePoints(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const auto length = static_cast<std::size_t>(SequenceLength(lead));
    // A sequence cut off by the end of the text is given up one byte at a time, so a final E2 82
    // yields two U+FFFD.
    if (length == 0 || i + length > utf8.size()) {
      out += char32_t{0xFFFD};
      ++i;
      continue;
    }
    // The shift strips the length marker from the lead byte: for length 3 the mask is 0x0F.
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3Fu);
    }
    out += valid ? c : char32_t{0xFFFD};
    // After a broken sequence just the lead is skipped, so C3 41 gives U+FFFD and then still "A".
    i += valid ? length : 1;
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t c : Utf8CodePoints(utf8)) out += AnsiByte(c);
  return out;
}

}  // namespace torva
