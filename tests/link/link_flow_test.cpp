// Linking, dialing and hanging up through the window over a recording port: the exact calls on
// the port in their order and on the clock, the modem's answers and the messages they give, the
// window's state while the link waits, and a port that is either fully open or closed after
// every failure.

#include "comm_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

using LinkFlow = CommTest;

// The steps of a successful opening on COM2, in the order they must happen: the port with its two
// queues, the line settings, then the break cleared. Expected logs are built on this prefix.
const std::vector<std::string> kOpened{"open COM2 rx 1024 tx 1024", "settings 2400,n,8,1", "clear break"};

// The link moves one step for each answer: opening sends the hook command, OK releases the dial,
// and only CONNECT makes it linked.
TEST_F(LinkFlow, LinkGoesOffHookDialsAndIsLinkedOnlyWhenTheModemConnects) {
  OpenComm();
  Comm().Select(kCommPortList, "COM2");
  Comm().Type(kDialingStringBox, "5551234");
  Comm().Press(kLinkButton);
  // The hook command waits for its answer before the dial goes.
  EXPECT_EQ(ports_.Log(), Joined({kOpened, Sent({"ATH1\\r"})}));
  // Dialing covers both waits, the one for the hook command's answer and the one for the dial's,
  // so the state does not change when OK arrives.
  EXPECT_EQ(Link().State(), LinkState::Dialing);
  EXPECT_EQ(Comm().Text(kLinkStateText), "Dialing…");
  // The controls that would start another dial or alter this one are off while the link waits.
  // Unlink and Close stay on, so the user can give up a dial that may take over a minute.
  for (int id : {kLinkButton, kCommPortList, kDialingStringBox, kPulseRadio, kToneRadio}) {
    EXPECT_FALSE(Comm().IsEnabled(id)) << id;
  }
  EXPECT_TRUE(Comm().IsEnabled(kUnlinkButton));
  EXPECT_TRUE(Comm().IsEnabled(kCloseCommButton));

  // OK answers the hook command and is no success yet. It lets the dial out in three writes, the
  // command, the string and the carriage return, and shows no message.
  Answer("OK");
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\r", "ATDT", "5551234", "\r"}));
  EXPECT_EQ(Link().State(), LinkState::Dialing);
  EXPECT_TRUE(desktop_.MessageBoxes().empty());

  // The expected message is announced before the answer, because the box comes up while the answer
  // is being handled.
  ExpectInfo("Link successfully established.");
  Answer("CONNECT 2400");
  EXPECT_EQ(ports_.Log(), Joined({kOpened, Sent({"ATH1\\r"}), {"receive \\r\\nOK\\r\\n"},
                                  Sent({"ATDT", "5551234", "\\r"}), {"receive \\r\\nCONNECT 2400\\r\\n"}}));
  EXPECT_TRUE(Link().IsLinked());
  EXPECT_EQ(Link().PortName(), "COM2");
  EXPECT_EQ(Comm().Text(kLinkStateText), "Linked.");
  // Link is enabled again although the link is up; pressing it then only tells that a link exists.
  EXPECT_TRUE(Comm().IsEnabled(kLinkButton));
  // A reply timer left running would later report a missing answer and hang up a good link.
  EXPECT_EQ(ports_.TimersWaiting(), 0u);
}

TEST_F(LinkFlow, UnlinkFramesTheEscapeWithGuardTimesThenHangsUpWhileTheWindowGoesOn) {
  LinkOn("COM2", "5551234");
  ports_.ClearLog();
  // Linking may already have used clock time, so the write times below are measured from this
  // moment and not from zero.
  const milliseconds linkedAt = ports_.Now();
  Comm().Press(kUnlinkButton);
  EXPECT_EQ(Link().State(), LinkState::HangingUp);
  EXPECT_EQ(Comm().Text(kLinkStateText), "Hanging up…");
  EXPECT_FALSE(Comm().IsEnabled(kUnlinkButton));
  EXPECT_FALSE(Comm().IsEnabled(kLinkButton));
  EXPECT_TRUE(Comm().IsEnabled(kCloseCommButton));
  // Nothing is written at once: the silence before the escape has to pass first, or the modem
  // would take +++ for data.
  EXPECT_TRUE(ports_.Writes().empty());

  // The clock carries the hang-up through both guard times. The escape goes out after 1200 ms and
  // the hook command after another 1200, at 2400 ms, and then the port closes.
  RunClock();
  EXPECT_EQ(ports_.Log(), kEscapedHangUp);
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"+++", "ATH0\r"}));
  // A second of silence and more on both sides of the escape.
  EXPECT_EQ(ports_.WriteTimes(), (std::vector<milliseconds>{linkedAt + milliseconds(1200),
                                                              linkedAt + milliseconds(2400)}));
  EXPECT_EQ(Link().State(), LinkState::Closed);
  EXPECT_FALSE(ports_.IsOpen());
  EXPECT_EQ(Comm().Text(kLinkStateText), "");
  EXPECT_TRUE(Comm().IsEnabled(kLinkButton));
  EXPECT_TRUE(Comm().Target().IsOpen());
}

// Word and digit forms of a result must lead to the same message, which names the result in words:
// 7 is told as BUSY.
TEST_F(LinkFlow, EveryAnswerButConnectIsToldByNameInWordOrDigitFormAndHangsUp) {
  struct Case {
    const char* Reply;
    const char* Message;  // empty: linked
  };
  const Case cases[] = {
      {"BUSY", "The modem answered BUSY."},       {"7", "The modem answered BUSY."},
      {"NO CARRIER", "The modem answered NO CARRIER."}, {"3", "The modem answered NO CARRIER."},
      {"NO DIALTONE", "The modem answered NO DIALTONE."}, {"6", "The modem answered NO DIALTONE."},
      {"NO ANSWER", "The modem answered NO ANSWER."}, {"8", "The modem answered NO ANSWER."},
      {"ERROR", "The modem answered ERROR."},     {"4", "The modem answered ERROR."},
      {"CONNECT", ""}, {"1", ""}, {"10", ""}, {"CONNECT 2400/ARQ", ""},
  };
  // One window and one port serve the whole table, so a case can begin only if the case before it
  // ended with the link closed.
  OpenComm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Reply);
    ports_.ClearLog();
    Dial("COM1", "5551234");
    if (*c.Message == '\0') {
      ExpectInfo("Link successfully established.");
      Answer(c.Reply);
      EXPECT_TRUE(Link().IsLinked());
      // A linked case has to be hung up here, otherwise the next Dial would run into the
      // established link.
      Comm().Press(kUnlinkButton);
      RunClock();
      continue;
    }
    ExpectFailure(c.Message);
    Answer(c.Reply);
    // The log now holds this case's opening, dial and hang-up, which is why only its last four
    // entries are compared.
    RunClock();
    // The modem has given up the call and is in command mode: no escape is needed.
    EXPECT_EQ(std::vector<std::string>(ports_.Log().end() - 4, ports_.Log().end()), kPlainHangUp);
    EXPECT_EQ(Link().State(), LinkState::Closed);
    EXPECT_FALSE(ports_.IsOpen());
  }
}

TEST_F(LinkFlow, EchoedCommandsAndReportsBeforeTheResultAreSkipped) {
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  Comm().Type(kDialingStringBox, "42");
  Comm().Press(kLinkButton);
  // A modem with its echo on; the answer comes in two pieces.
  ASSERT_TRUE(ports_.Receive("ATH1\r\r\nO"));
  // The echoed ATH1 is no result and the lone O has no line end yet, so the hook command is still
  // the only write.
  EXPECT_EQ(ports_.Writes().size(), 1u);
  ASSERT_TRUE(ports_.Receive("K\r\n"));
  // K completes the OK, and the three writes of the dial follow: 1 + 3 = 4.
  EXPECT_EQ(ports_.Writes().size(), 4u);
  // Three lines that must not end the dial: the echo, RING, which is a known result code but no
  // answer to a dial, and a carrier report.
  ASSERT_TRUE(ports_.Receive("ATDT42\r\r\nRING\r\nCARRIER 2400\r\n"));
  EXPECT_EQ(Link().State(), LinkState::Dialing);
  ExpectInfo("Link successfully established.");
  // Digit form ends with a carriage return alone.
  ASSERT_TRUE(ports_.Receive("1\r"));
  EXPECT_TRUE(Link().IsLinked());
}

TEST_F(LinkFlow, AModemThatDoesNotAnswerInTimeIsToldAndTheLineHungUp) {
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  // No dialing string is typed, and the hook command goes out all the same.
  Comm().Press(kLinkButton);
  // Nothing answers the hook command.
  ports_.Advance(milliseconds(2999));
  // The wait for the hook command's answer is three seconds, so at 2999 ms the link still waits
  // and the next millisecond ends it.
  EXPECT_EQ(Link().State(), LinkState::Dialing);
  ExpectFailure("No modem answered on COM1.");
  ports_.Advance(milliseconds(1));
  RunClock();
  // No dial was sent, so the modem is still in command mode and the line is hung up without the
  // escape.
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\r", "ATH0\r"}));
  EXPECT_EQ(Link().State(), LinkState::Closed);

  // The dial has no answer: the modem may be online by now, so the escape goes first.
  ports_.ClearLog();
  Dial("COM1", "5551234");
  // The dial gets a much longer wait of 70 seconds, since the call has to ring and connect: at 69
  // it is still pending, and one second more ends it.
  ports_.Advance(seconds(69));
  EXPECT_EQ(Link().State(), LinkState::Dialing);
  ExpectFailure("The modem gave no answer to the dial.");
  ports_.Advance(seconds(1));
  RunClock();
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\r", "ATDT", "5551234", "\r", "+++", "ATH0\r"}));
  EXPECT_EQ(Link().State(), LinkState::Closed);
}

TEST_F(LinkFlow, UnlinkDuringAPendingDialEndsItAndALateAnswerIsIgnored) {
  // The two passes stop the link in its two waits. Before OK no dial has gone out; after it the
  // modem may already be online, which decides whether the escape is needed.
  for (bool afterTheDial : {false, true}) {
    SCOPED_TRACE(afterTheDial ? "dial pending" : "hook command pending");
    OpenComm();
    Comm().Select(kCommPortList, "COM1");
    Comm().Type(kDialingStringBox, "5551234");
    Comm().Press(kLinkButton);
    if (afterTheDial) Answer("OK");
    // Clearing the log here leaves only the hang-up's writes for the comparison at the end.
    ports_.ClearLog();
    Comm().Press(kUnlinkButton);
    // From command mode the hang-up goes out at once; from a dial it waits for the guard time.
    EXPECT_EQ(Link().State(), afterTheDial ? LinkState::HangingUp : LinkState::Closed);
    // The late CONNECT meets a closed link in the first pass and one that is hanging up in the
    // second. In neither may it bring the link up or show the success message.
    ports_.Receive("\r\nCONNECT 2400\r\n");
    RunClock();
    const std::vector<std::string> hangUp =
        afterTheDial ? std::vector<std::string>{"+++", "ATH0\r"} : std::vector<std::string>{"ATH0\r"};
    EXPECT_EQ(ports_.Writes(), hangUp);
    EXPECT_EQ(Link().State(), LinkState::Closed);
    EXPECT_TRUE(desktop_.MessageBoxes().empty());
  }
}

TEST_F(LinkFlow, CloseDuringADialClosesAtOnceAndTheHangUpGoesOnForTheNextWindowToShow) {
  Dial("COM1", "5551234");
  // The pointer is taken before the close, because the station no longer gives out a window once
  // it has closed.
  CommWindow* window = station_->OpenWindow();
  Comm().Press(kCloseCommButton);
  EXPECT_FALSE(window->IsOpen());
  // The link does not belong to the window: it goes on hanging up after the window is gone.
  EXPECT_EQ(Link().State(), LinkState::HangingUp);

  // A new window must show the link's present state as it opens and then follow its changes, so
  // the label clears and Link comes back when the hang-up ends.
  OpenComm();
  EXPECT_EQ(Comm().Text(kLinkStateText), "Hanging up…");
  EXPECT_FALSE(Comm().IsEnabled(kLinkButton));
  RunClock();
  EXPECT_EQ(Link().State(), LinkState::Closed);
  EXPECT_EQ(Comm().Text(kLinkStateText), "");
  EXPECT_TRUE(Comm().IsEnabled(kLinkButton));
  EXPECT_EQ(ports_.Writes().back(), "ATH0\r");
}

TEST_F(LinkFlow, PulseDialsWithTheHookCommandAsWell) {
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  // The comma, a pause to the modem, must reach it unchanged within the string.
  Comm().Type(kDialingStringBox, "9,5551234");
  Comm().Click(kPulseRadio);
  Comm().Press(kLinkButton);
  Answer("OK");
  // Only the dial command differs from tone dialing, ATDP in place of ATDT; the hook command and
  // the wait for OK are the same.
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\r", "ATDP", "9,5551234", "\r"}));
}

TEST_F(LinkFlow, DialingStringIsReadToThirtyNineCharactersInTheCodePage) {
  struct Case {
    std::string Typed;
    std::string Dialed;
  };
  // The third row types 39 + 2 = 41 characters, and the 23 at the end is dropped. The last row
  // types an accented letter as two UTF-8 bytes, 0xc3 0xa9, which go to the port as the single
  // byte 0xe9.
  const Case cases[] = {
      {"", ""},  // an empty string still sends the dial command and its end
      {std::string(39, '7'), std::string(39, '7')},
      {std::string(39, '1') + "23", std::string(39, '1')},
      {"5551234 \xc3\xa9", "5551234 \xe9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    ports_.ClearLog();
    LinkOn("COM1", c.Typed);
    EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\r", "ATDT", c.Dialed, "\r"}));
    // Closing the window starts the hang-up and the clock must finish it, so that the next case
    // links from a closed port.
    Comm().Press(kCloseCommButton);
    RunClock();
  }
}

TEST_F(LinkFlow, LinkWhileLinkedSaysSoAndChangesNothing) {
  ports_.Others = {"ttyUSB0"};
  LinkOn("COM2", "5551234");
  ports_.ClearLog();
  // Another port is chosen while COM2 is linked, to show that the press neither opens the new
  // choice nor changes the port the link holds.
  Comm().Select(kCommPortList, "ttyUSB0");
  ExpectInfo("Link already established.");
  Comm().Press(kLinkButton);
  EXPECT_TRUE(ports_.Log().empty());
  EXPECT_TRUE(Link().IsLinked());
  EXPECT_EQ(Link().PortName(), "COM2");
  // The hang-up still goes to the port that was linked.
  Comm().Press(kUnlinkButton);
  RunClock();
  EXPECT_EQ(ports_.Log(), kEscapedHangUp);
}

// Opening runs in steps, the port, the settings text, then the settings themselves, and a failure
// ends it there. A close is logged only where the open had succeeded.
TEST_F(LinkFlow, EachFailureOfTheOpeningStepsLeavesThePortClosedAndSaysWhy) {
  struct Case {
    const char* Port;
    const char* Message;
    std::vector<std::string> Log;
  };
  // The name with a comma can be opened, but the comma breaks the settings text built from it, so
  // this port fails one step later than the refused ones.
  ports_.Others = {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3", "bad,name"};
  ports_.Refused = {{"ttyUSB0", SerialOpenFailure::NoSuchDevice},
                    {"ttyUSB1", SerialOpenFailure::InUse},
                    {"ttyUSB2", SerialOpenFailure::PermissionDenied},
                    {"ttyUSB3", SerialOpenFailure::Other}};
  // The ttyUSB3 row has no second line in its message, since that refusal gives no reason and no
  // words of the system.
  const Case cases[] = {
      {"ttyUSB0", "Could not open the com port.\nttyUSB0: no such device.",
       {"refused ttyUSB0 rx 1024 tx 1024"}},
      {"ttyUSB1", "Could not open the com port.\nttyUSB1: in use by another program.",
       {"refused ttyUSB1 rx 1024 tx 1024"}},
      {"ttyUSB2",
       "Could not open the com port.\nttyUSB2: permission denied (you may need to be in the dialout group).",
       {"refused ttyUSB2 rx 1024 tx 1024"}},
      {"ttyUSB3", "Could not open the com port.", {"refused ttyUSB3 rx 1024 tx 1024"}},
      {"bad,name", "Error building DCB.", {"open bad,name rx 1024 tx 1024", "close"}},
      {"COM1", "Error setting comm state.",
       {"open COM1 rx 1024 tx 1024", "settings 2400,n,8,1", "close"}},
  };
  // Refusing the settings holds for the whole table but shows only on COM1: four ports fail at the
  // open, and bad,name stops before its settings are applied.
  ports_.RefuseSettings = true;
  OpenComm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Port);
    ports_.ClearLog();
    Comm().Select(kCommPortList, c.Port);
    ExpectFailure(c.Message);
    Comm().Press(kLinkButton);
    EXPECT_EQ(ports_.Log(), c.Log);
    EXPECT_EQ(Link().State(), LinkState::Closed);
    EXPECT_FALSE(ports_.IsOpen());
    EXPECT_TRUE(Comm().IsEnabled(kLinkButton));
  }
  // Nothing is left half open: the next link on a good port works, and unlink has nothing to do.
  Comm().Press(kUnlinkButton);
  ports_.RefuseSettings = false;
  // The log is cleared so that it starts with the link made after the failures.
  ports_.ClearLog();
  LinkOn("COM1", "");
}

TEST_F(LinkFlow, TheSystemsOwnWordsFollowAnOtherFailure) {
  // With a detail text the second line is the device and the system's words; without one, as for
  // ttyUSB3 above, the line is left out.
  EXPECT_EQ(OpenFailureText({.Failure = SerialOpenFailure::Other, .Device = "/dev/ttyS0",
                             .Detail = "Input/output error"}),
            "Could not open the com port.\n/dev/ttyS0: Input/output error");
}

TEST_F(LinkFlow, AFailedWriteShowsItsErrorByNameAndTheNextWriteIsStillTried) {
  // The key is the exact text of a write, the value the error word it yields. The first is one bit
  // and has a name; the second joins 0x0008 and 0x0010 to 0x0018, which has none and reads as
  // unknown.
  ports_.FailingWrites = {{"ATH1\r", kSerialTransmitFull}, {"\r", kSerialFraming | kSerialBreak}};
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  Comm().Type(kDialingStringBox, "42");
  ExpectFailure("CE_TXFULL");
  Comm().Press(kLinkButton);
  ExpectFailure("Unknown com port error");
  Answer("OK");
  // Each failed write is followed by its error word, and the sequence goes on: the hook command's
  // failure does not stop the wait for OK, nor the dial after it.
  EXPECT_EQ(ports_.Log(),
            Joined({{"open COM1 rx 1024 tx 1024", "settings 2400,n,8,1", "clear break"},
                    Sent({"ATH1\\r"}), {"error word 0x0100", "receive \\r\\nOK\\r\\n"},
                    Sent({"ATDT", "42", "\\r"}), {"error word 0x0018"}}));
  // A failed write ends nothing by itself. The answer alone decides, so CONNECT still brings the
  // link up.
  EXPECT_EQ(Link().State(), LinkState::Dialing);
  ExpectInfo("Link successfully established.");
  Answer("CONNECT 2400");
}

TEST_F(LinkFlow, EachWriteWaitsForAnEmptyTransmitQueueOnTheClockButNotForever) {
  // Two readings with bytes still queued, 12 and then 5, hold the first write back; after them the
  // queue reads as empty.
  ports_.QueueLengths = {12, 5};
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  Comm().Press(kLinkButton);
  // The first command waits for the queue: the window is served meanwhile.
  EXPECT_EQ(ports_.Log(), Joined({{"open COM1 rx 1024 tx 1024", "settings 2400,n,8,1",
                                   "clear break", "queue 12"}}));
  EXPECT_EQ(Comm().Text(kLinkStateText), "Dialing…");
  // The write goes out 20 ms after the press, once both readings are used up, and not within the
  // press itself.
  ports_.Advance(milliseconds(20));
  EXPECT_EQ(ports_.Writes(), std::vector<std::string>{"ATH1\r"});
  EXPECT_EQ(ports_.WriteTimes(), std::vector<milliseconds>{milliseconds(20)});

  // A queue that never empties: the write goes ahead when the wait is over, six seconds on.
  ports_.QueueLengths.assign(100000, 3);
  Answer("OK");
  // OK came at 20 ms, so this brings the clock to 6010 ms, 10 ms short of the limit, and the dial
  // command is still held back.
  ports_.Advance(milliseconds(5990));
  EXPECT_EQ(ports_.Writes().size(), 1u);
  ports_.Advance(milliseconds(10));
  // Only the command has gone out at 6020 ms. The dialing string is a write of its own and waits
  // for the queue anew.
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\r", "ATDT"}));
  EXPECT_EQ(ports_.WriteTimes().back(), milliseconds(6020));
  // Unlink ends the wait too.
  Comm().Press(kUnlinkButton);
  // With the readings cleared the queue is empty again, so the hang-up's own writes are not held
  // back.
  ports_.QueueLengths.clear();
  RunClock();
  EXPECT_EQ(Link().State(), LinkState::Closed);
}

TEST_F(LinkFlow, ClosingTheWindowClosesItFirstThenHangsUp) {
  // The Close button and the frame must take the same path, so both passes expect the same log.
  for (bool byFrame : {false, true}) {
    SCOPED_TRACE(byFrame ? "frame close" : "Close button");
    LinkOn("COM1", "5551234");
    ports_.ClearLog();
    CommWindow* window = station_->OpenWindow();
    if (byFrame) {
      Comm().Close();
    } else {
      Comm().Press(kCloseCommButton);
    }
    // The window is already closed before the clock has moved, although the escaped hang-up still
    // needs its guard times.
    EXPECT_FALSE(window->IsOpen());
    RunClock();
    EXPECT_EQ(ports_.Log(), kEscapedHangUp);
    EXPECT_EQ(Link().State(), LinkState::Closed);
  }
}

TEST_F(LinkFlow, APortThatGoesAwayEndsTheLinkOrTheDialWithAMessage) {
  // The port is lost once while linked and once with a dial pending; both must end in the same
  // message and the same closed state.
  for (bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "linked" : "dialing");
    if (linked) {
      LinkOn("COM1", "5551234");
    } else {
      Dial("COM1", "5551234");
    }
    ports_.ClearLog();
    ExpectFailure("The com port has gone away. The link has ended.");
    ASSERT_TRUE(ports_.PullOut());
    // No escape and no hook command is tried on a port that no longer exists; it is only closed.
    EXPECT_EQ(ports_.Log(), (std::vector<std::string>{"gone", "close"}));
    EXPECT_EQ(Link().State(), LinkState::Closed);
    EXPECT_FALSE(ports_.IsOpen());
    // No wait is left behind.
    EXPECT_EQ(ports_.TimersWaiting(), 0u);
    ports_.ClearLog();
    // Both buttons find a closed link and must not touch the port again.
    Comm().Press(kUnlinkButton);
    Comm().Press(kSendCommMessageButton);
    EXPECT_TRUE(ports_.Log().empty());
  }
  // Linking again opens the port again.
  LinkOn("COM1", "5551234");
}

TEST_F(LinkFlow, TheEndOfTheProgramHangsUpWithTheEscape) {
  LinkOn("COM1", "5551234");
  ports_.ClearLog();
  // The clock is not run in this test, so the whole hang-up with its guard times has to be done
  // before the station's destruction returns.
  station_.reset();
  EXPECT_EQ(ports_.Log(), kEscapedHangUp);
  EXPECT_TRUE(desktop_.MessageBoxes().size() == 1u);  // the success message only
}

}  // namespace
}  // namespace torva
