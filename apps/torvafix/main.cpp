// TORVAFIX: rewrites mech files of the editor's versions 1.0 and 2.0 into the current record
// layout, in place, after asking file by file.

#include <string_view>
#include <vector>

#include "converter/converter_program.h"
#include "converter/terminal_console.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  torva::TerminalConsole console;
  return torva::RunConverter(arguments, console);
}
