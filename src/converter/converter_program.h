#pragma once
// The converter program: the format and banner texts, and the run over every file that the
// command-line arguments name. The exit code is always 0.

#include <span>
#include <string_view>

#include "converter/converter_console.h"

namespace torva {

// False after printing the format text (no argument) or the banner (first argument "/?").
bool CheckArgs(std::span<const std::string_view> arguments, ConverterConsole& console);

int RunConverter(std::span<const std::string_view> arguments, ConverterConsole& console);

}  // namespace torva
