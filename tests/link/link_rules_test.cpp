// The small rules of the link: the name shown for a port's error word, the line settings read
// from their text, and the modem's result codes read out of what arrives.

#include <gtest/gtest.h>

#include "link/comm_errors.h"
#include "link/line_settings_text.h"
#include "link/modem_replies.h"

namespace torva {
namespace {

TEST(CommErrorNames, OneBitHasItsNameAnyOtherWordIsUnknown) {
  // A name belongs to a word with exactly one known bit. 0x2000 and 0x4000 are single bits without
  // a name, 0x8001 joins two bits that each have one, and 0x0000 has none; they share the unknown
  // text.
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0x0001, "CE_RXOVER"}, {0x0002, "CE_OVERRUN"}, {0x0004, "CE_RXPARITY"},
      {0x0008, "CE_FRAME"}, {0x0010, "CE_BREAK"}, {0x0020, "CE_CTSTO"},
      {0x0040, "CE_DSRTO"}, {0x0080, "CE_RLSDTO"}, {0x0100, "CE_TXFULL"},
      {0x0200, "CE_PTO"}, {0x0400, "CE_IOE"}, {0x0800, "CE_DNS"},
      {0x1000, "CE_OOP"}, {0x8000, "CE_MODE"},
      {0x0000, "Unknown com port error"}, {0x0003, "Unknown com port error"},
      {0x2000, "Unknown com port error"}, {0x4000, "Unknown com port error"},
      {0x8001, "Unknown com port error"}, {0xffff, "Unknown com port error"},
  };
  for (const auto& [word, name] : cases) EXPECT_EQ(CommErrorName(word), name) << word;
}

TEST(LineSettingsText, TheLinksTextReadsAs2400BaudNoParity8DataBits1StopBit) {
  EXPECT_EQ(LinkSettingsText("COM1"), "COM1:2400,n,8,1");
  const SerialLineSettings expected{
      .BaudRate = 2400, .Parity = SerialParity::None, .DataBits = 8, .StopBits = SerialStopBits::One};
  // The port's name may hold digits and slashes, and it does not affect the settings read after
  // the colon.
  for (const char* port : {"COM1", "COM2", "ttyUSB0", "ttyACM3", "/dev/pts/7"}) {
    EXPECT_EQ(ParseLineSettings(LinkSettingsText(port)), expected) << port;
  }
  // Settings other than the link's own must read as well, and the parity letter may be a capital.
  EXPECT_EQ(ParseLineSettings("COM2:9600,E,7,2"),
            (SerialLineSettings{.BaudRate = 9600, .Parity = SerialParity::Even, .DataBits = 7,
                                .StopBits = SerialStopBits::Two}));
}

TEST(LineSettingsText, TextsThatDoNotReadAsSettingsAreRefused) {
  // The texts fail for different reasons: parts missing or one too many, a comma or space in the
  // port's name, and fields out of range. Data bits 9 and 4 are refused where 7 and 8 read, and a
  // speed must be a plain number above zero.
  for (const char* text : {"", ":2400,n,8,1", "COM1", "COM1:", "COM1:2400,n,8", "COM1:2400,n,8,1,x",
                           "bad,name:2400,n,8,1", "tty USB:2400,n,8,1", "COM1:24x0,n,8,1",
                           "COM1:2400,q,8,1", "COM1:2400,n,9,1", "COM1:2400,n,4,1",
                           "COM1:2400,n,8,3", "COM1:2400,n,8,1.5", "COM1:0,n,8,1", "COM1:-2400,n,8,1"}) {
    EXPECT_EQ(ParseLineSettings(text), std::nullopt) << text;
  }
}

TEST(ModemReplies, ResultCodesReadInWordAndDigitFormAndNothingElse) {
  // A line is matched whole once the spaces around it are gone, so CONNECTED, BUSY SIGNAL and 47
  // are no results although they begin like one. CONNECT is the exception: a speed may follow it
  // after a space. Lower case does not match.
  const std::pair<const char*, std::optional<ModemResult>> cases[] = {
      {"OK", ModemResult::Ok}, {"0", ModemResult::Ok},
      {"CONNECT", ModemResult::Connect}, {"1", ModemResult::Connect}, {"5", ModemResult::Connect},
      {"10", ModemResult::Connect}, {"CONNECT 2400", ModemResult::Connect},
      {"CONNECT 2400/ARQ", ModemResult::Connect},
      {"RING", ModemResult::Ring}, {"2", ModemResult::Ring},
      {"NO CARRIER", ModemResult::NoCarrier}, {"3", ModemResult::NoCarrier},
      {"ERROR", ModemResult::Error}, {"4", ModemResult::Error},
      {"NO DIALTONE", ModemResult::NoDialtone}, {"NO DIAL TONE", ModemResult::NoDialtone},
      {"6", ModemResult::NoDialtone},
      {"BUSY", ModemResult::Busy}, {"7", ModemResult::Busy},
      {"NO ANSWER", ModemResult::NoAnswer}, {"8", ModemResult::NoAnswer},
      {"  OK ", ModemResult::Ok},
      // Echoed commands, reports and strangers are no results.
      {"", std::nullopt}, {"ATH1", std::nullopt}, {"ATDT5551234", std::nullopt},
      {"CARRIER 2400", std::nullopt}, {"CONNECTED", std::nullopt}, {"9", std::nullopt},
      {"47", std::nullopt}, {"ok", std::nullopt}, {"BUSY SIGNAL", std::nullopt},
  };
  for (const auto& [line, result] : cases) EXPECT_EQ(ResultOfLine(line), result) << line;
  // The words are the same whichever form the modem used, so a message can name a result that came
  // as a digit.
  EXPECT_EQ(ResultWords(ModemResult::NoCarrier), "NO CARRIER");
  EXPECT_EQ(ResultWords(ModemResult::Busy), "BUSY");
}

TEST(ModemReplies, RepliesEndWithEitherLineEndAndWaitForTheirEnd) {
  ModemReplyReader reader;
  // The first piece holds the echoed command, an empty line and an O without its end. Next must
  // skip the first two and keep the O for the piece that follows.
  reader.Add("ATH1\r\r\nO");
  EXPECT_EQ(reader.Next(), std::nullopt);
  // K completes the OK, 7 ends with a carriage return alone and the carrier report with a line
  // feed alone. The report is skipped, and the last NO stays behind unfinished.
  reader.Add("K\r\n7\rCARRIER 2400\nCONNECT 2400\r\nNO");
  EXPECT_EQ(reader.Next(), (ModemReply{ModemResult::Ok, "OK"}));
  EXPECT_EQ(reader.Next(), (ModemReply{ModemResult::Busy, "7"}));
  EXPECT_EQ(reader.Next(), (ModemReply{ModemResult::Connect, "CONNECT 2400"}));
  EXPECT_EQ(reader.Next(), std::nullopt);
  // Clear must also drop the unfinished NO. If it stayed, the next piece would complete it to NO
  // CARRIER, an answer left over from an earlier exchange.
  reader.Clear();
  reader.Add(" CARRIER\r\n");
  EXPECT_EQ(reader.Next(), std::nullopt);
}

}  // namespace
}  // namespace torva
