#pragma once
// The converter's console on a real terminal: text to standard output, and one key read without
// echo. When standard input is not a terminal, one character is read from it instead (line ends
// passed over), so that the converter can be scripted with a key or a line per answer.

#include "converter/converter_console.h"

namespace torva {

class TerminalConsole : public ConverterConsole {
 public:
  void Print(std::string_view text) override;
  int ReadKey() override;
};

}  // namespace torva
