/*
 * Lets converter code run without a keyboard or screen: ReadKey takes keys from the front of the
 * script, Print appends to the kept output, and Prompt builds the text that tests compare with it.
 */
#pragma once
// A converter console for tests: keys come from a script, printed text is kept.

#include <deque>
#include <string>

#include "converter/converter_console.h"

namespace torva::testing {

class ScriptedConsole : public ConverterConsole {
 public:
  explicit ScriptedConsole(std::string keys = {}) : keys_(keys.begin(), keys.end()) {}
  void Print(std::string_view text) override { output_ += text; }
  int ReadKey() override {
    ++keysRead_;
    // An exhausted script returns -1 instead of waiting, though the read is still counted.
    if (keys_.empty()) return -1;
    // The cast keeps a byte such as 0xFF at 255, so it cannot be mistaken for the -1 above.
    const int key = static_cast<unsigned char>(keys_.front());
    keys_.pop_front();
    return key;
  }
  const std::string& Output() const { return output_; }
  int KeysRead() const { return keysRead_; }

 private:
  std::deque<char> keys_;
  std::string output_;
  int keysRead_ = 0;
};

inline std::string Prompt(const std::string& file) {
  return "\n\nThe input file " + file + " will be irretrevably altered in this process.\n"
         "If you wish to keep a copy of the current file then answer N to\n"
         "the following prompt and make a copy of the file.\n"
         "Do you wish to continue? (Y/N) \n\n";
}

}  // namespace torva::testing
