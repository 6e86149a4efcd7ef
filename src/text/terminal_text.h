#pragma once
// Text from a file on its way to a terminal: every control character (C0, DEL, C1) is shown as '?',
// so that a name can neither break or forge a line of output nor reach the terminal as a command
// (an escape sequence, a bell, a carriage return). One byte stays one column. Every message that
// carries text read from a file (names, item names, keys, file names) passes through here.

#include <string>
#include <string_view>

namespace torva {

// ANSI code-page text (a mech file's names) as printable UTF-8.
std::string AnsiToPrintableUtf8(std::string_view ansi);
void AppendAnsiAsPrintableUtf8(std::string& out, std::string_view ansi);
// The same for text that is UTF-8 already (JSON, file names).
std::string PrintableUtf8(std::string_view utf8);

}  // namespace torva
