// TORVAFIX: rewrites mech files of the editor's versions 1.0 and 2.0 into the current record
// layout, in place, after asking file by file.

#include <cstdio>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "converter/converter_program.h"
#include "converter/terminal_console.h"

int main(int argc, char** argv) {
  // Whatever stops a conversion is told in words; the file being converted is left as it was.
  try {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    torva::TerminalConsole console;
    return torva::RunConverter(arguments, console);
  } catch (const std::bad_alloc&) {
    std::fputs("\nNot enough memory.\n", stdout);
  } catch (const std::exception& error) {
    std::printf("\n%s\n", error.what());
  }
  return 0;  // the converter's exit code reports no failure
}
