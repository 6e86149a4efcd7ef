// Names in mech files are ANSI text; what we print and show is UTF-8.
#include <gtest/gtest.h>

#include "platform/ansi_text.h"

namespace torva {
namespace {

TEST(AnsiText, RoundTripsTheCodePage) {
  EXPECT_EQ(AnsiToUtf8("Atlas AS7-D"), "Atlas AS7-D");
  EXPECT_EQ(AnsiToUtf8("K\xF6nig \x80"), "K\xC3\xB6nig \xE2\x82\xAC");
  EXPECT_EQ(Utf8ToAnsi("K\xC3\xB6nig \xE2\x82\xAC"), "K\xF6nig \x80");
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string back = Utf8ToAnsi(AnsiToUtf8(all));
  for (int b = 1; b < 256; ++b) {
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_EQ(back[static_cast<std::size_t>(b - 1)], undefined ? '?' : static_cast<char>(b)) << b;
  }
}

TEST(AnsiText, BrokenUtf8AndUnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a character the code page lacks
  EXPECT_EQ(Utf8ToAnsi("\xFF"), "?");
}

}  // namespace
}  // namespace torva
