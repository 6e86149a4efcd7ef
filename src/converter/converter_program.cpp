/*
 * Runs the converter over its command-line arguments: CheckArgs decides whether there is anything
 * to do, FindMatchingFiles expands each argument, and Convert asks about and rewrites each file
 * found.
 */
#include "converter/converter_program.h"

#include <string>

#include "converter/file_conversion.h"
#include "converter/wildcard_search.h"
#include "text/terminal_text.h"

namespace torva {

bool CheckArgs(std::span<const std::string_view> arguments, ConverterConsole& console) {
  if (arguments.empty()) {
    console.Print("Format of program is:\n\n TORVAFIX filename.mec\n");
    return false;
  }
  // Only the first argument is compared; a "/?" further on is searched for as a file name.
  if (arguments.front() == "/?") {
    console.Print("This program will convert Mech Files for version 1.0 or\n");
    console.Print("version 2.0 to files compatible with version 2.1 of\n");
    console.Print("Forgebay, the Ironfield mech designer.\n");
    console.Print("Part of Torva; it rewrites each file in place after asking.\n");
    return false;
  }
  return true;
}

int RunConverter(std::span<const std::string_view> arguments, ConverterConsole& console) {
  if (!CheckArgs(arguments, console)) return 0;
  for (const std::string_view argument : arguments) {
    const auto files = FindMatchingFiles(argument);
    if (files.empty()) console.Print("No mech file matches " + PrintableUtf8(argument) + ".\n");
    // The result is not looked at, so a declined or failed file does not stop the ones after it.
    for (const auto& file : files) Convert(file, console);
  }
  return 0;
}

}  // namespace torva
