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
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  // The bytes without a character of their own are the C1 controls of the same number.
  EXPECT_EQ(AnsiToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(Utf8ToAnsi("\xC2\x80"), "?");  // U+0080 is no byte of the code page: 0x80 is the euro
}

TEST(AnsiText, PrintableTextShowsEachControlCharacterAsOneQuestionMark) {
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

TEST(AnsiText, BrokenUtf8AndUnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a character the code page lacks
  EXPECT_EQ(Utf8ToAnsi("\xFF"), "?");
}

}  // namespace
}  // namespace torva
