#pragma once
// A serial port as the modem link uses it: opened by name with the sizes of its receive and
// transmit queues; line settings; a break to clear; the length of its transmit queue; an error
// word that reading clears; writes; what the modem sends back; close. And the one clock the link
// waits on: calls after a delay, served by the event loop, so no wait ever blocks the program.
// The Qt desktop's backend drives real ports (Qt SerialPort, QTimer); the recording ports of
// platform/script keep what a test needs to see and run on a clock the test moves on.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torva {

enum class SerialParity { None, Odd, Even, Mark, Space };
enum class SerialStopBits { One, OneAndHalf, Two };

struct SerialLineSettings {
  int BaudRate = 0;
  SerialParity Parity = SerialParity::None;
  int DataBits = 8;
  SerialStopBits StopBits = SerialStopBits::One;
  friend bool operator==(const SerialLineSettings&, const SerialLineSettings&) = default;
};

struct SerialQueueSizes {
  int Receive = 0;   // bytes
  int Transmit = 0;  // bytes
  friend bool operator==(const SerialQueueSizes&, const SerialQueueSizes&) = default;
};

// The bits of a port's error word. They keep the values of the serial-error bits that modem
// programs have always known, so a word means the same on every port layer.
enum SerialErrorBit : std::uint16_t {
  kSerialReceiveOverflow = 0x0001,   // the receive queue overflowed
  kSerialOverrun = 0x0002,           // a character was lost by the hardware
  kSerialParity = 0x0004,
  kSerialFraming = 0x0008,
  kSerialBreak = 0x0010,             // a break condition arrived
  kSerialCtsTimeout = 0x0020,
  kSerialDsrTimeout = 0x0040,
  kSerialRlsdTimeout = 0x0080,
  kSerialTransmitFull = 0x0100,      // the transmit queue was full
  kSerialParallelTimeout = 0x0200,
  kSerialIoError = 0x0400,
  kSerialDeviceNotSelected = 0x0800,
  kSerialOutOfPaper = 0x1000,
  kSerialUnsupportedMode = 0x8000,   // the port cannot do what was asked, or is not open
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;  // closes the port if it is still open

  // False when the port refuses the settings; the old ones stay.
  virtual bool SetLineSettings(const SerialLineSettings& settings) = 0;
  virtual void ClearBreak() = 0;
  // Bytes still waiting to go out; negative when the port cannot tell (it has gone).
  virtual int TransmitQueueLength() = 0;
  // The bytes taken, or a negative count after an error, which the error word then holds.
  virtual int Write(std::string_view bytes) = 0;
  // The errors since the last call (SerialErrorBit), and clears them.
  virtual std::uint16_t TakeErrorWord() = 0;
  virtual void Close() = 0;
  // The bytes that arrive, handed over from the event loop as they come and never inside a call
  // on this port. What arrived before the port was opened is dropped.
  virtual void SetReceiveHandler(std::function<void(std::string_view bytes)> handler) = 0;
  // Called at most once, from the event loop and never inside a call on this port, when the
  // device has gone away (a USB modem pulled out, the line hung up for good).
  virtual void SetGoneHandler(std::function<void()> handler) = 0;
};

// Why a port could not be opened.
enum class SerialOpenFailure {
  None,
  NoSuchDevice,      // nothing there, or no port behind the device
  InUse,             // another program holds it
  PermissionDenied,  // the user may not open it
  Other,             // the system's own words are in Detail
};

struct SerialOpened {
  std::unique_ptr<SerialPort> Port = {};  // none when the port could not be opened
  SerialOpenFailure Failure = SerialOpenFailure::None;
  std::string Device = {};  // the device the name stands for ("/dev/ttyS0")
  std::string Detail = {};
};

// A call waiting on the clock; dropping the handle cancels it.
class SerialTimer {
 public:
  virtual ~SerialTimer() = default;
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;

  // Every serial port the system reports besides the devices of the first two, which are always
  // "COM1" and "COM2"; each named as the system names it ("ttyUSB0").
  virtual std::vector<std::string> OtherPortNames() = 0;
  // "COM1", "COM2" or a name of OtherPortNames.
  virtual SerialOpened Open(const std::string& name, const SerialQueueSizes& queues) = 0;

  // Calls `due` once, from the event loop, when `delay` has passed.
  [[nodiscard]] virtual std::unique_ptr<SerialTimer> After(std::chrono::milliseconds delay,
                                                           std::function<void()> due) = 0;
  // Serves the ports and the clock until `done` holds or `limit` has passed: for the end of the
  // program, when no event loop runs any more and the modem must still be hung up.
  virtual void ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) = 0;
};

}  // namespace torva
