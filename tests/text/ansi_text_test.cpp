// Names in mech files are ANSI text; what we print and show is UTF-8.
#include <gtest/gtest.h>

#include "text/ansi_text.h"

namespace torva {
namespace {

TEST(AnsiText, RoundTripsTheCodePage) {
  EXPECT_EQ(AnsiToUtf8("Pale Lantern PL-9"), "Pale Lantern PL-9");
  EXPECT_EQ(AnsiToUtf8("K\xF6nig \x80"), "K\xC3\xB6nig \xE2\x82\xAC");
  EXPECT_EQ(Utf8ToAnsi("K\xC3\xB6nig \xE2\x82\xAC"), "K\xF6nig \x80");
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  // The bytes without a character of their own are the C1 controls of the same number.
  EXPECT_EQ(AnsiToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(Utf8ToAnsi("\xC2\x80"), "?");  // U+0080 is no byte of the code page: 0x80 is the euro
}

TEST(AnsiText, BrokenUtf8AndUnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a character the code page lacks
  EXPECT_EQ(Utf8ToAnsi("\xFF"), "?");
}

}  // namespace
}  // namespace torva
