#pragma once
// The modem link: the one serial port the communication window opens, the modem's dial and its
// hang-up. It holds the port from "Link" until "Unlink", the window's close, the end of the
// program or the port going away, and reports each failure in a message box of its own; after
// any of them the port is either fully open or closed. It never reads from the port and writes
// nothing but the modem's commands. What the user picked comes from the window (comm_window.h).

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace torva {

class Desktop;

enum class DialMethod { Tone, Pulse };

// Both queues of the port hold 1024 bytes.
inline constexpr SerialQueueSizes kLinkQueueSizes{.Receive = 1024, .Transmit = 1024};
// The dialing string is read to at most this many characters.
inline constexpr std::size_t kDialingStringChars = 39;

struct CommLinkOptions {
  // How long a write waits for the transmit queue to empty before it goes ahead all the same:
  // longer than a full queue takes to drain at 2400 baud (1024 bytes in 4.3 s), so only a port
  // that has stopped sending is given up on.
  std::chrono::milliseconds TransmitWait{6000};
};

class CommLink {
 public:
  CommLink(Desktop& desktop, SerialPorts& ports, CommLinkOptions options = {});
  // Hangs up: a program that ends never leaves the modem off hook.
  ~CommLink();
  CommLink(const CommLink&) = delete;
  CommLink& operator=(const CommLink&) = delete;

  bool IsLinked() const { return port_ != nullptr; }
  // The port chosen at the last "Link".
  const std::string& PortName() const { return portName_; }

  // Opens the named port at 2400 baud, no parity, 8 data bits, 1 stop bit, takes the modem off
  // hook and dials the first characters of `dialingString` by tone or pulse.
  void Link(const std::string& portName, std::string_view dialingString, DialMethod method);
  // Hangs up at once and closes the port; nothing when no port is open.
  void Unlink();
  // Waits for the transmit queue to empty, then writes the bytes. 0 on success; 1 after a failed
  // write, whose error is shown by name.
  int SendText(std::string_view bytes);

 private:
  void Tell(std::string text, std::string caption = {});
  void CloseQuietly();
  void WaitForEmptyTransmitQueue();
  void PortGone();

  Desktop& desktop_;
  SerialPorts& ports_;
  CommLinkOptions options_;
  std::string portName_;
  std::unique_ptr<SerialPort> port_;     // none while closed
  std::unique_ptr<SerialPort> retired_;  // a port that went away, closed, freed at the next turn
};

}  // namespace torva
