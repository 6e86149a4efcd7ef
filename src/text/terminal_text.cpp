/*
 * Copies text to a UTF-8 string and puts one '?' in place of each control character it meets. ANSI
 * text is split at its control bytes, and the stretches between them are converted; text already
 * in UTF-8 is walked byte by byte.
 */
#include "text/terminal_text.h"

#include "text/ansi_text.h"

namespace torva {
namespace {

// Bytes that reach a terminal as commands rather than characters: C0, DEL, and the C1 controls.
bool IsControlByte(unsigned char byte) {
  const char32_t c = AnsiCodePoint(byte);
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

}  // namespace

void AppendAnsiAsPrintableUtf8(std::string& out, std::string_view ansi) {
  std::size_t i = 0;
  while (i < ansi.size()) {
    std::size_t run = i;
    while (run < ansi.size() && !IsControlByte(static_cast<unsigned char>(ansi[run]))) ++run;
    // The stretch is empty when the text starts with a control byte or two stand together.
    AppendAnsiAsUtf8(out, ansi.substr(i, run - i));
    if (run == ansi.size()) break;
    out += '?';
    i = run + 1;
  }
}

std::string AnsiToPrintableUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  AppendAnsiAsPrintableUtf8(out, ansi);
  return out;
}

std::string PrintableUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // U+0080..U+009F are C2 80..C2 9F.
    if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0 &&
        static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
      out += '?';
      // Skips the second byte, so that the two-byte control gives one '?' and not two.
      ++i;
      continue;
    }
    // Bytes of 0x80 and above pass through, which keeps multi-byte characters whole.
    out += (byte < 0x20 || byte == 0x7F) ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace torva
