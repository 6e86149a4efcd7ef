// Linking, dialing and hanging up through the window over a recording port: the exact calls on
// the port in their order, the messages, and a port that is either fully open or closed after
// every failure.

#include "comm_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

using LinkFlow = CommTest;

const std::vector<std::string> kOpened{"open COM2 rx 1024 tx 1024", "settings 2400,n,8,1", "clear break"};
const std::vector<std::string> kHungUp{"write +++ATH0\\n", "close"};

TEST_F(LinkFlow, LinkGoesOffHookAndDialsByToneThenUnlinkHangsUpAtOnce) {
  LinkOn("COM2", "5551234");
  EXPECT_TRUE(Link().IsLinked());
  EXPECT_EQ(Link().PortName(), "COM2");
  EXPECT_EQ(ports_.Log(), Joined({kOpened, Sent({"ATH1\\n", "ATDT", "5551234", "\\n"})}));
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\n", "ATDT", "5551234", "\n"}));

  ports_.ClearLog();
  Comm().Press(kUnlinkButton);
  // No wait for the transmit queue before the hang-up.
  EXPECT_EQ(ports_.Log(), kHungUp);
  EXPECT_FALSE(Link().IsLinked());
  EXPECT_TRUE(Comm().Target().IsOpen());
}

TEST_F(LinkFlow, PulseDialsWithTheHookCommandAsWell) {
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  Comm().Type(kDialingStringBox, "9,5551234");
  Comm().Click(kPulseRadio);
  ExpectInfo("Link successfully established.");
  Comm().Press(kLinkButton);
  EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\n", "ATDP", "9,5551234", "\n"}));
}

TEST_F(LinkFlow, DialingStringIsReadToThirtyNineCharactersInTheCodePage) {
  struct Case {
    std::string Typed;
    std::string Dialed;
  };
  const Case cases[] = {
      {"", ""},  // an empty string still sends the dial command and its line feed
      {std::string(39, '7'), std::string(39, '7')},
      {std::string(39, '1') + "23", std::string(39, '1')},
      {"5551234 \xc3\xa9", "5551234 \xe9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    ports_.ClearLog();
    LinkOn("COM1", c.Typed);
    EXPECT_EQ(ports_.Writes(), (std::vector<std::string>{"ATH1\n", "ATDT", c.Dialed, "\n"}));
    Comm().Press(kCloseCommButton);
  }
}

TEST_F(LinkFlow, LinkWhileLinkedSaysSoAndChangesNothing) {
  ports_.Others = {"ttyUSB0"};
  LinkOn("COM2", "5551234");
  ports_.ClearLog();
  Comm().Select(kCommPortList, "ttyUSB0");
  ExpectInfo("Link already established.");
  Comm().Press(kLinkButton);
  EXPECT_TRUE(ports_.Log().empty());
  EXPECT_TRUE(Link().IsLinked());
  // The hang-up still goes to the port that was linked.
  Comm().Press(kUnlinkButton);
  EXPECT_EQ(ports_.Log(), kHungUp);
}

TEST_F(LinkFlow, EachFailureOfTheOpeningStepsLeavesThePortClosed) {
  struct Case {
    const char* Port;
    const char* Message;
    std::vector<std::string> Log;
  };
  ports_.Others = {"ttyUSB0", "bad,name"};
  ports_.Refused = {"ttyUSB0"};
  const Case cases[] = {
      {"ttyUSB0", "Could not open the com port.", {"refused ttyUSB0 rx 1024 tx 1024"}},
      {"bad,name", "Error building DCB.", {"open bad,name rx 1024 tx 1024", "close"}},
      {"COM1", "Error setting comm state.",
       {"open COM1 rx 1024 tx 1024", "settings 2400,n,8,1", "close"}},
  };
  ports_.RefuseSettings = true;
  OpenComm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Port);
    ports_.ClearLog();
    Comm().Select(kCommPortList, c.Port);
    ExpectFailure(c.Message);
    Comm().Press(kLinkButton);
    EXPECT_EQ(ports_.Log(), c.Log);
    EXPECT_FALSE(Link().IsLinked());
    EXPECT_FALSE(ports_.IsOpen());
  }
  // Nothing is left half open: the next link on a good port works, and unlink has nothing to do.
  Comm().Press(kUnlinkButton);
  ports_.RefuseSettings = false;
  ports_.ClearLog();
  Comm().Select(kCommPortList, "COM1");
  ExpectInfo("Link successfully established.");
  Comm().Press(kLinkButton);
  EXPECT_TRUE(Link().IsLinked());
}

TEST_F(LinkFlow, AFailedWriteShowsItsErrorByNameAndTheNextWriteIsStillTried) {
  ports_.FailingWrites = {{"ATH1\n", kSerialTransmitFull}, {"\n", kSerialFraming | kSerialBreak}};
  OpenComm();
  Comm().Select(kCommPortList, "COM1");
  Comm().Type(kDialingStringBox, "42");
  ExpectFailure("CE_TXFULL");
  ExpectFailure("Unknown com port error");
  ExpectInfo("Link successfully established.");
  Comm().Press(kLinkButton);
  EXPECT_EQ(ports_.Log(),
            Joined({{"open COM1 rx 1024 tx 1024", "settings 2400,n,8,1", "clear break"},
                    Sent({"ATH1\\n"}), {"error word 0x0100"},
                    Sent({"ATDT", "42", "\\n"}), {"error word 0x0018"}}));
  EXPECT_TRUE(Link().IsLinked());
  // The error word was cleared by reading it: the hang-up is written as usual.
  EXPECT_EQ(Link().SendText("ATZ\n"), 0);
}

TEST_F(LinkFlow, EachWriteWaitsForAnEmptyTransmitQueueButNotForever) {
  ports_.QueueLengths = {12, 5};
  LinkOn("COM1", "1");
  EXPECT_EQ(ports_.Log(), Joined({{"open COM1 rx 1024 tx 1024", "settings 2400,n,8,1",
                                   "clear break", "queue 12", "queue 5"},
                                  Sent({"ATH1\\n", "ATDT", "1", "\\n"})}));
  ports_.ClearLog();
  // A queue that never empties: the write goes ahead when the wait is over.
  ports_.QueueLengths.assign(100000, 3);
  EXPECT_EQ(Link().SendText("ATZ\n"), 0);
  ASSERT_FALSE(ports_.Log().empty());
  EXPECT_EQ(ports_.Log().back(), "write ATZ\\n");
}

TEST_F(LinkFlow, ClosingTheWindowClosesItFirstThenHangsUp) {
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
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(ports_.Log(), kHungUp);
    EXPECT_FALSE(Link().IsLinked());
  }
}

TEST_F(LinkFlow, APortThatGoesAwayWhileLinkedEndsTheLinkWithAMessage) {
  LinkOn("COM1", "5551234");
  ports_.ClearLog();
  ExpectFailure("The com port has gone away. The link has ended.");
  ASSERT_TRUE(ports_.PullOut());
  EXPECT_EQ(ports_.Log(), (std::vector<std::string>{"gone", "close"}));
  EXPECT_FALSE(Link().IsLinked());
  EXPECT_FALSE(ports_.IsOpen());

  // Nothing is left to hang up; linking again opens the port again.
  ports_.ClearLog();
  Comm().Press(kUnlinkButton);
  Comm().Press(kSendCommMessageButton);
  EXPECT_TRUE(ports_.Log().empty());
  ExpectInfo("Link successfully established.");
  Comm().Press(kLinkButton);
  EXPECT_TRUE(Link().IsLinked());
}

TEST_F(LinkFlow, TheEndOfTheProgramHangsUp) {
  LinkOn("COM1", "5551234");
  ports_.ClearLog();
  station_.reset();
  EXPECT_EQ(ports_.Log(), kHungUp);
}

}  // namespace
}  // namespace torva
