#pragma once
// Mech files hold their texts in the Windows ANSI code page (1252). These convert between that and
// the UTF-8 that terminals, JSON and the desktop toolkit expect. Every byte survives the way there
// and back: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the C1 controls of the same number. A character the code page lacks becomes '?'. Showing text on
// a terminal is terminal_text.h's business.

#include <string>
#include <string_view>

namespace torva {

std::string AnsiToUtf8(std::string_view ansi);
void AppendAnsiAsUtf8(std::string& out, std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// The characters of a UTF-8 text; a byte that starts no whole sequence gives U+FFFD.
std::u32string Utf8CodePoints(std::string_view utf8);
// The character a byte of the code page stands for.
char32_t AnsiCodePoint(unsigned char byte);
// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace torva
