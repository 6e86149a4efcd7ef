#pragma once
// A serial port as the modem link uses it: opened by name with the sizes of its receive and
// transmit queues; line settings; a break to clear; the length of its transmit queue; an error
// word that reading clears; writes; close. The Qt desktop's backend drives real ports (Qt
// SerialPort); the recording port of platform/script keeps what a test needs to see. Nothing here
// reads what arrives on a port: the link never does.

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
  // Called at most once, from the event loop and never inside a call on this port, when the
  // device has gone away (a USB modem pulled out, the line hung up for good).
  virtual void SetGoneHandler(std::function<void()> handler) = 0;
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;

  // Every serial port the system reports besides the first two, which are always "COM1" and
  // "COM2"; each named as the system names it ("ttyUSB0").
  virtual std::vector<std::string> OtherPortNames() = 0;
  // "COM1", "COM2" or a name of OtherPortNames. Nothing when the port cannot be opened.
  virtual std::unique_ptr<SerialPort> Open(const std::string& name, const SerialQueueSizes& queues) = 0;
};

}  // namespace torva
