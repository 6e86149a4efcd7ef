// What reaches a terminal from a file: every control character is one question mark.
#include <gtest/gtest.h>

#include "text/ansi_text.h"
#include "text/terminal_text.h"

namespace torva {
namespace {

TEST(TerminalText, PrintableTextShowsEachControlCharacterAsOneQuestionMark) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string printable = Utf8ToAnsi(AnsiToPrintableUtf8(all));
  ASSERT_EQ(printable.size(), all.size());
  for (int b = 1; b < 256; ++b) {
    const bool control = b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_EQ(printable[static_cast<std::size_t>(b - 1)], control ? '?' : static_cast<char>(b)) << b;
  }
  EXPECT_EQ(PrintableUtf8("K\xC3\xB6nig\n\x1b[2J\xC2\x9B\xE2\x82\xAC"), "K\xC3\xB6nig??[2J?\xE2\x82\xAC");
}

}  // namespace
}  // namespace torva
