// The communication window on the real Qt SerialPort backend, with a pseudo-terminal standing in
// for the modem: the bytes that arrive on the modem's side, the line settings read back from the
// terminal, and the clean end of the link when the modem goes away under it.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <string>

#include "link/comm_station.h"
#include "platform/qt/qt_serial_ports.h"
#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

// The modem's end of a pseudo-terminal; the program opens the other end by its path.
class PtyModem {
 public:
  PtyModem() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
      failure_ = std::string("openpty failed: ") + std::strerror(errno);
      return;
    }
    path_ = name;
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyModem() { Unplug(); }

  const std::string& Failure() const { return failure_; }
  const std::string& Path() const { return path_; }
  int Slave() const { return slave_; }

  // Reads what the program sent until `count` bytes are in or two seconds have passed.
  std::string Read(std::size_t count) {
    std::string got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < count && clock.elapsed() < 2000) {
      QCoreApplication::processEvents();
      pollfd watched{master_, POLLIN, 0};
      if (poll(&watched, 1, 10) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  // The modem goes away: both ends are closed, and the program's end hangs up.
  void Unplug() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    slave_ = master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::string failure_;
};

class CommOverPty : public QtTest {
 protected:
  CommOverPty() {
    desktop_.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
  }
  void TearDown() override { desktop_.Finish(); }

  // Serves the event loop until the desktop has shown `boxes` message boxes, at most five seconds.
  bool WaitForMessages(std::size_t boxes) {
    QElapsedTimer clock;
    clock.start();
    while (desktop_.MessageBoxes().size() < boxes && clock.elapsed() < 5000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return desktop_.MessageBoxes().size() >= boxes;
  }

  ScriptDesktop desktop_;
};

TEST_F(CommOverPty, DialsAt2400EightNoneOneAndHangsUpThenEndsCleanlyWhenTheModemGoes) {
  PtyModem modem;
  ASSERT_TRUE(modem.Failure().empty()) << modem.Failure();
  QtSerialPorts ports({modem.Path()});
  CommStation station(desktop_, ports);
  station.Open(kNoWindow);
  ASSERT_NE(station.OpenWindow(), nullptr);
  Driver comm(desktop_, *station.OpenWindow());
  ASSERT_EQ(comm.Items(kCommPortList).back(), modem.Path());

  comm.Select(kCommPortList, modem.Path());
  comm.Type(kDialingStringBox, "5551234");
  desktop_.ExpectMessage({.Text = "Link successfully established.", .Caption = "Info"});
  comm.Press(kLinkButton);
  ASSERT_TRUE(station.Link().IsLinked()) << "the pseudo-terminal " << modem.Path() << " did not open";
  const std::string dial = "ATH1\nATDT5551234\n";
  EXPECT_EQ(modem.Read(dial.size()), dial);

  termios line{};
  ASSERT_EQ(tcgetattr(modem.Slave(), &line), 0) << std::strerror(errno);
  EXPECT_EQ(cfgetospeed(&line), B2400);
  EXPECT_EQ(cfgetispeed(&line), B2400);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  // Raw output: the line feeds went out as they were written.
  EXPECT_EQ(line.c_oflag & OPOST, 0u);

  comm.Press(kUnlinkButton);
  EXPECT_FALSE(station.Link().IsLinked());
  EXPECT_EQ(modem.Read(8), "+++ATH0\n");

  desktop_.ExpectMessage({.Text = "Link successfully established.", .Caption = "Info"});
  comm.Press(kLinkButton);
  ASSERT_TRUE(station.Link().IsLinked());
  EXPECT_EQ(modem.Read(dial.size()), dial);

  desktop_.ExpectMessage({.Text = "The com port has gone away. The link has ended.", .Caption = ""});
  modem.Unplug();
  ASSERT_TRUE(WaitForMessages(3)) << "the link did not notice the modem going away";
  EXPECT_FALSE(station.Link().IsLinked());
  // Nothing is left to hang up, and the window closes as always.
  comm.Press(kUnlinkButton);
  comm.Press(kCloseCommButton);
  EXPECT_EQ(station.OpenWindow(), nullptr);
  EXPECT_EQ(desktop_.MessageBoxes().size(), 3u);
}

TEST_F(CommOverPty, APortThatCannotBeOpenedIsRefusedWithItsMessage) {
  // A path that is no serial port of this machine.
  QtSerialPorts ports({"/dev/null/no-such-port"});
  CommStation station(desktop_, ports);
  station.Open(kNoWindow);
  Driver comm(desktop_, *station.OpenWindow());
  comm.Select(kCommPortList, "/dev/null/no-such-port");
  desktop_.ExpectMessage({.Text = "Could not open the com port.", .Caption = ""});
  comm.Press(kLinkButton);
  EXPECT_FALSE(station.Link().IsLinked());
}

TEST(SerialDevices, TheFirstTwoPortsAreTheMachinesFirstSerialPorts) {
  EXPECT_EQ(SerialDeviceOf("COM1"), "/dev/ttyS0");
  EXPECT_EQ(SerialDeviceOf("COM2"), "/dev/ttyS1");
  EXPECT_EQ(SerialDeviceOf("ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(SerialDeviceOf("/dev/pts/4"), "/dev/pts/4");
  QtSerialPorts ports;
  for (const std::string& name : ports.OtherPortNames()) {
    EXPECT_NE(SerialDeviceOf(name), "/dev/ttyS0");
    EXPECT_NE(SerialDeviceOf(name), "/dev/ttyS1");
  }
}

}  // namespace
}  // namespace torva
