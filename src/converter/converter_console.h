#pragma once
// What the converter asks of its console: text out, and one key in. The terminal implementation is
// terminal_console.h; tests script it.

#include <string_view>

namespace torva {

class ConverterConsole {
 public:
  virtual ~ConverterConsole() = default;
  virtual void Print(std::string_view text) = 0;
  // One key, without echo; -1 when no more input can come.
  virtual int ReadKey() = 0;
};

}  // namespace torva
