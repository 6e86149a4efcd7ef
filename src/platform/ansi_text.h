#pragma once
// Mech files hold their texts in the Windows ANSI code page (1252). These convert between that and
// the UTF-8 that terminals, JSON and the desktop toolkit expect; bytes the code page leaves
// undefined map to U+FFFD one way and to '?' the other.

#include <string>
#include <string_view>

namespace torva {

std::string AnsiToUtf8(std::string_view ansi);
void AppendAnsiAsUtf8(std::string& out, std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// The characters of a UTF-8 text; a byte that starts no whole sequence gives U+FFFD.
std::u32string Utf8CodePoints(std::string_view utf8);

}  // namespace torva
