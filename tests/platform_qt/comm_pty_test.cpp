// The modem link on the real Qt SerialPort backend, with a scripted Hayes-style modem on the far
// side of a pseudo-terminal: the bytes and the guard times the modem sees, the line settings read
// back from the terminal, each of the modem's answers and its message, why a port does not open,
// and the clean end of the link when the modem goes away under it.

#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "../support/pty_modem.h"
#include "../support/scoped_variable.h"
#include "link/comm_station.h"
#include "platform/qt/qt_serial_ports.h"
#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

using testing::PtyModem;
using testing::ScopedVariable;
using namespace std::chrono_literals;

// What the tests share: a scripted desktop whose complaints become test failures, and steps to
// open the window and link. A test's station is a local built on desktop_, so it is gone before
// TearDown finishes the script.
class CommOverPty : public QtTest {
 protected:
  CommOverPty() {
    desktop_.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
  }
  void TearDown() override { desktop_.Finish(); }

  // The window over the modem's port, with that port chosen and the number typed.
  void OpenOn(CommStation& station, const std::string& path, const std::string& number = "5551234") {
    // The modem's path is handed to QtSerialPorts as an extra name and has to come last in the
    // list, behind whatever ports the machine itself has. An ASSERT in this helper ends the helper
    // only, not the test that called it.
    station.Open(kNoWindow);
    ASSERT_NE(station.OpenWindow(), nullptr);
    Driver comm(desktop_, *station.OpenWindow());
    ASSERT_EQ(comm.Items(kCommPortList).back(), path);
    comm.Select(kCommPortList, path);
    comm.Type(kDialingStringBox, number);
  }
  // Looks the window up afresh on each call, so the station's window must be open.
  Driver Comm(CommStation& station) { return Driver(desktop_, *station.OpenWindow()); }
  // Links over the modem, which connects; the success message is the first box shown.
  void LinkOn(CommStation& station, const PtyModem& modem) {
    // The message is expected before the button is pressed, so that the script is ready whenever
    // the box comes. Use it only as a test's first link, because it waits for the first box of the
    // desktop.
    OpenOn(station, modem.Path());
    desktop_.ExpectMessage({.Text = "Link successfully established."});
    Comm(station).Press(kLinkButton);
    ASSERT_TRUE(MessagesShown(1)) << "the modem received \"" << modem.Received() << "\"";
  }
  // The number is the total of boxes since the test began, not of new ones: after LinkOn has shown
  // one, a test waits for 2.
  bool MessagesShown(std::size_t boxes) {
    return ServeUntil([&] { return desktop_.MessageBoxes().size() >= boxes; });
  }
  // The bytes the modem has received once they are these, or after a second what they are: the
  // port may close before the modem has read the last of them.
  static std::string ReceivedBy(const PtyModem& modem, const std::string& expected) {
    // Whether the wait succeeded is ignored on purpose: the caller compares the returned bytes,
    // and a failure then prints what did arrive.
    ServeUntil([&] { return modem.Received() == expected; }, 1s);
    return modem.Received();
  }

  ScriptDesktop desktop_;
};

TEST_F(CommOverPty, ConnectsAt2400EightNoneOneAndHangsUpWithAGuardedEscape) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  QtSerialPorts ports({modem.Path()});
  CommStation station(desktop_, ports);
  OpenOn(station, modem.Path());

  desktop_.ExpectMessage({.Text = "Link successfully established.", .Caption = "Info",
                          .Icon = MessageIcon::Information});
  Comm(station).Press(kLinkButton);
  // The port opens within the press itself, while the dialing goes on in the event loop; hence the
  // check here without waiting, and the state text that still says so.
  ASSERT_TRUE(station.Link().IsPortOpen()) << "the pseudo-terminal " << modem.Path() << " did not open";
  EXPECT_EQ(Comm(station).Text(kLinkStateText), "Dialing…");
  ASSERT_TRUE(MessagesShown(1)) << "no answer to the dial; the modem received \"" << modem.Received() << "\"";
  EXPECT_TRUE(station.Link().IsLinked());
  // ATH1 takes the line off the hook and ATDT dials the number typed in the window, each ended by
  // a carriage return alone.
  EXPECT_EQ(modem.Received(), "ATH1\rATDT5551234\r");
  EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATH1", "ATDT5551234"}));
  EXPECT_TRUE(modem.Online());

  // The line settings belong to the terminal and not to one descriptor, so what the port set can
  // be read through the modem's own descriptor of it.
  termios line{};
  ASSERT_EQ(tcgetattr(modem.Slave(), &line), 0) << std::strerror(errno);
  EXPECT_EQ(cfgetospeed(&line), B2400);
  EXPECT_EQ(cfgetispeed(&line), B2400);
  // The character size is a field of several bits, so it is masked and compared as a whole; the
  // flags on the next line are single bits that must all be clear: no parity, one stop bit, no
  // hardware flow control.
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  // Raw output: the carriage returns went out as they were written.
  EXPECT_EQ(line.c_oflag & OPOST, 0u);

  // Forgets the dial, so that the bytes compared below are those of the hang-up alone.
  modem.ClearReceived();
  Comm(station).Press(kUnlinkButton);
  // The press only begins the hang-up; the pauses around the escape pass in the event loop served
  // next.
  EXPECT_EQ(station.Link().State(), LinkState::HangingUp);
  ASSERT_TRUE(ServeUntil([&] { return station.Link().State() == LinkState::Closed; }))
      << "the hang-up did not end; the modem received \"" << modem.Received() << "\"";
  EXPECT_EQ(ReceivedBy(modem, "+++ATH0\r"), "+++ATH0\r");
  // A Hayes modem takes +++ as a command only with silence on both sides of it, and otherwise as
  // data to send on. Both pauses are therefore measured at the modem, and its going offline shows
  // that it took the escape.
  const std::optional<PtyModem::Guards> guards = modem.LastEscapeGuards();
  ASSERT_TRUE(guards.has_value());
  EXPECT_GE(guards->Before, PtyModem::kGuardTime);
  EXPECT_GE(guards->After, PtyModem::kGuardTime);
  EXPECT_FALSE(modem.Online()) << "the modem did not take the escape";
  EXPECT_FALSE(modem.OffHook());
}

// Three ways for a dial to fail, one after another on the same station, so each must leave the
// link fit for the next. The bytes show how far it got: a modem silent from the start is never
// sent the number, and +++ goes before ATH0 only where the dial itself had no answer.
TEST_F(CommOverPty, EachAnswerOfTheModemIsToldAndTheLineIsLeftOnHook) {
  struct Case {
    PtyModem::DialAnswer Answer;
    bool Silent;
    std::string Message;
    std::string Received;  // by the modem, up to the port's close
  };
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  const Case cases[] = {
      {PtyModem::DialAnswer::Busy, false, "The modem answered BUSY.", "ATH1\rATDT5551234\rATH0\r"},
      {PtyModem::DialAnswer::Connect, true, "No modem answered on " + modem.Path() + ".", "ATH1\rATH0\r"},
      {PtyModem::DialAnswer::Silence, false, "The modem gave no answer to the dial.",
       "ATH1\rATDT5551234\r+++ATH0\r"},
  };
  QtSerialPorts ports({modem.Path()});
  // The silent cases last as long as these waits. An unanswered ATH1 ends after 500 ms; an
  // unanswered dial takes 800 ms and then a guard time of 1100 ms on each side of the escape. The
  // guard time must not fall below PtyModem::kGuardTime, or the modem would not take the escape.
  CommStation station(desktop_, ports,
                      {.GuardTime = 1100ms, .CommandAnswerWait = 500ms, .DialAnswerWait = 800ms});
  OpenOn(station, modem.Path());
  // Counts along with the desktop, which keeps the boxes of earlier cases: the three cases wait
  // for 1, 2 and 3.
  std::size_t boxes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    modem.ClearReceived();
    modem.SetDialAnswer(c.Answer);
    modem.SetSilent(c.Silent);
    desktop_.ExpectMessage({.Text = c.Message, .Caption = "", .Icon = MessageIcon::Error});
    Comm(station).Press(kLinkButton);
    ASSERT_TRUE(MessagesShown(++boxes)) << "the modem received \"" << modem.Received() << "\"";
    // The link may still be hanging up when its message is shown, and the next case can dial only
    // from Closed.
    ASSERT_TRUE(ServeUntil([&] { return station.Link().State() == LinkState::Closed; }));
    EXPECT_EQ(ReceivedBy(modem, c.Received), c.Received);
    EXPECT_FALSE(modem.OffHook());
  }
}

TEST_F(CommOverPty, TheEventLoopGoesOnWhileADialIsPendingAndUnlinkEndsIt) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  modem.SetDialAnswer(PtyModem::DialAnswer::Silence);
  QtSerialPorts ports({modem.Path()});
  CommStation station(desktop_, ports);
  OpenOn(station, modem.Path());
  Comm(station).Press(kLinkButton);
  // The button's handler is over long before the modem could have answered.
  EXPECT_EQ(station.Link().State(), LinkState::Dialing);
  // The timer stands for the rest of the program: ten ticks of 20 ms take at least 200 ms, and
  // they arrive only if nothing blocks the loop. Two commands at the modem mean that the dial
  // itself has gone out.
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(20);
  ASSERT_TRUE(ServeUntil([&] { return modem.Commands().size() == 2 && ticks >= 10; }));
  EXPECT_EQ(station.Link().State(), LinkState::Dialing);
  EXPECT_FALSE(Comm(station).IsEnabled(kLinkButton));

  modem.ClearReceived();
  Comm(station).Press(kUnlinkButton);
  // The dial is still unanswered, so the hang-up needs the guarded escape, just as when the modem
  // never answers.
  ASSERT_TRUE(ServeUntil([&] { return station.Link().State() == LinkState::Closed; }));
  EXPECT_EQ(ReceivedBy(modem, "+++ATH0\r"), "+++ATH0\r");
  EXPECT_FALSE(modem.OffHook());
  // A dial the user ends is no failure, so it brings up no box.
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(CommOverPty, TheEndOfTheProgramHangsUpOnItsOwnLoop) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  {
    QtSerialPorts ports({modem.Path()});
    CommStation station(desktop_, ports);
    LinkOn(station, modem);
    // Leaving the block destroys the station while it is linked, and then the ports. No event loop
    // is served here, so the whole hang-up with its guard times has to be done before the block is
    // left. The modem is declared outside it to be there to receive the bytes.
    modem.ClearReceived();
  }
  EXPECT_EQ(ReceivedBy(modem, "+++ATH0\r"), "+++ATH0\r");
  EXPECT_FALSE(modem.Online());
  EXPECT_FALSE(modem.OffHook());
}

TEST_F(CommOverPty, AModemThatGoesAwayEndsTheLinkCleanly) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  QtSerialPorts ports({modem.Path()});
  CommStation station(desktop_, ports);
  LinkOn(station, modem);

  desktop_.ExpectMessage({.Text = "The com port has gone away. The link has ended.", .Caption = ""});
  modem.Unplug();
  // The second box, since LinkOn has already shown the one for success.
  ASSERT_TRUE(MessagesShown(2)) << "the link did not notice the modem going away";
  EXPECT_EQ(station.Link().State(), LinkState::Closed);
  // Nothing is left to hang up, and the window closes as always.
  Comm(station).Press(kUnlinkButton);
  Comm(station).Press(kCloseCommButton);
  EXPECT_EQ(station.OpenWindow(), nullptr);
  // Still two: neither unlinking a closed link nor closing the window may add a box.
  EXPECT_EQ(desktop_.MessageBoxes().size(), 2u);
}

TEST_F(CommOverPty, APortThatDoesNotOpenSaysWhy) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  // /dev/null is not a directory, so no machine can have a port below it. The system reports this
  // as ENOTDIR and not ENOENT, and the user must be told "no such device" all the same.
  QtSerialPorts ports({"/dev/null/no-such-port", modem.Path()});
  CommStation station(desktop_, ports);
  station.Open(kNoWindow);
  Driver comm(desktop_, *station.OpenWindow());
  comm.Select(kCommPortList, "/dev/null/no-such-port");
  desktop_.ExpectMessage({.Text = "Could not open the com port.\n/dev/null/no-such-port: no such device.",
                          .Caption = ""});
  // The refusal comes within the press, so nothing is served before the state is checked.
  comm.Press(kLinkButton);
  EXPECT_EQ(station.Link().State(), LinkState::Closed);

  // Another program holds the modem's port.
  QtSerialPorts others({modem.Path()});
  // A second set of ports plays the other program. Its open port must live until the last press,
  // because the modem's port is in use only as long as held keeps it.
  const SerialOpened held = others.Open(modem.Path(), kLinkQueueSizes);
  ASSERT_NE(held.Port, nullptr) << held.Detail;
  comm.Select(kCommPortList, modem.Path());
  desktop_.ExpectMessage({.Text = "Could not open the com port.\n" + modem.Path() + ": in use by another program.",
                          .Caption = ""});
  comm.Press(kLinkButton);
  EXPECT_EQ(station.Link().State(), LinkState::Closed);
}

TEST_F(CommOverPty, APortTheUserMayNotOpenSaysSoWithTheGroupToJoin) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  // Leaves the device to its owner alone, so that the group cannot let the child in.
  ASSERT_EQ(::chmod(modem.Path().c_str(), 0600), 0) << std::strerror(errno);
  // The user who tries is one without rights to the device: a child process that gives up root.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    // The group goes first, because a process that has given up root may no longer change it. Exit
    // code 2 lets the parent tell a failure here from a wrong text.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    QtSerialPorts ports;
    const SerialOpened opened = ports.Open(modem.Path(), kLinkQueueSizes);
    const std::string text = OpenFailureText(opened);
    // The text goes back through the pipe because a check that failed in the child would be
    // recorded in the child's copy of the test only. The child then leaves by _exit, without
    // running the rest of the tests or the parent's exit handlers.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[256];
  // Reads until the end of the pipe, which comes only when no write end is open any more; that is
  // why the parent has closed its own first.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not give up root";
  EXPECT_EQ(text, "Could not open the com port.\n" + modem.Path() +
                      ": permission denied (you may need to be in the dialout group).");
}

TEST(SerialDevices, TheFirstTwoPortsAreTheMachinesFirstSerialPortsUnlessTheEnvironmentNamesOthers) {
  // Both variables are taken away first, so the defaults are tested whatever environment the tests
  // are started in.
  const ScopedVariable noCom1("TORVA_COM1", std::nullopt), noCom2("TORVA_COM2", std::nullopt);
  EXPECT_EQ(SerialDeviceOf("COM1"), "/dev/ttyS0");
  EXPECT_EQ(SerialDeviceOf("COM2"), "/dev/ttyS1");
  // A bare name is looked for in /dev, while a full path stays as it is.
  EXPECT_EQ(SerialDeviceOf("ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(SerialDeviceOf("/dev/pts/4"), "/dev/pts/4");
  QtSerialPorts ports;
  // The devices behind COM1 and COM2 must not turn up again among the others. On a machine without
  // other ports the loop has nothing to check.
  for (const std::string& name : ports.OtherPortNames()) {
    EXPECT_NE(SerialDeviceOf(name), "/dev/ttyS0");
    EXPECT_NE(SerialDeviceOf(name), "/dev/ttyS1");
  }
  const ScopedVariable com1("TORVA_COM1", "/dev/ttyACM0"), com2("TORVA_COM2", "");
  EXPECT_EQ(SerialDeviceOf("COM1"), "/dev/ttyACM0");
  EXPECT_EQ(SerialDeviceOf("COM2"), "/dev/ttyS1");
  // The device COM1 stands for is not offered a second time under its own name.
  QtSerialPorts withModem({"/dev/ttyACM0", "/dev/pts/9"});
  // Of the two extra names, the one COM1 now stands for is dropped and the other is kept at the
  // end.
  EXPECT_EQ(withModem.OtherPortNames().back(), "/dev/pts/9");
  for (const std::string& name : withModem.OtherPortNames()) EXPECT_NE(SerialDeviceOf(name), "/dev/ttyACM0");
}

TEST_F(CommOverPty, TorvaCom1PointsComOneAtTheModem) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  // Set before the ports are made, and still in force when the station in the block below hangs up
  // and ends.
  const ScopedVariable com1("TORVA_COM1", modem.Path());
  {
    QtSerialPorts ports;
    CommStation station(desktop_, ports);
    station.Open(kNoWindow);
    Driver comm(desktop_, *station.OpenWindow());
    // No number is typed in this test, which is why the modem gets a bare ATDT.
    comm.Select(kCommPortList, "COM1");
    desktop_.ExpectMessage({.Text = "Link successfully established."});
    comm.Press(kLinkButton);
    EXPECT_TRUE(MessagesShown(1)) << "the modem received \"" << modem.Received() << "\"";
    // The link keeps the name the user chose, not the device it led to.
    EXPECT_EQ(station.Link().PortName(), "COM1");
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATH1", "ATDT"}));
  }
}

}  // namespace
}  // namespace torva
