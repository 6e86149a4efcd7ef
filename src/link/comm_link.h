#pragma once
// The modem link: the one serial port the communication window opens, the modem's dial and its
// hang-up. It holds the port from "Link" until "Unlink", the window's close, the end of the
// program or the port going away, and reports each outcome in a message box of its own; after
// any of them the port is either fully open or closed. Every wait (for the transmit queue, the
// guard times of the escape, the modem's answers) runs on the ports' clock from the event loop,
// so the program never stops for the modem and a pending dial can be ended at any moment. It
// reads nothing but the modem's result codes and writes nothing but the modem's commands. What
// the user picked comes from the window (comm_window.h).

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "link/modem_replies.h"
#include "platform/desktop.h"
#include "platform/serial_port.h"

namespace torva {

enum class DialMethod { Tone, Pulse };

enum class LinkState {
  Closed,     // no port open
  Dialing,    // the port is open; the modem goes off hook and dials
  Linked,     // the modem answered CONNECT
  HangingUp,  // the escape and the hang-up are on their way; the port closes after them
};

// Both queues of the port hold 1024 bytes.
inline constexpr SerialQueueSizes kLinkQueueSizes{.Receive = 1024, .Transmit = 1024};
// The dialing string is read to at most this many characters.
inline constexpr std::size_t kDialingStringChars = 39;

struct CommLinkOptions {
  // How long a write waits for the transmit queue to empty before it goes ahead all the same:
  // longer than a full queue takes to drain at 2400 baud (1024 bytes in 4.3 s), so only a port
  // that has stopped sending is given up on.
  std::chrono::milliseconds TransmitWait{6000};
  // How often such a wait looks at the queue again.
  std::chrono::milliseconds QueuePoll{10};
  // The silence before and after the escape "+++": a modem takes the escape only when nothing
  // else came for its guard time, 1 s unless set otherwise; a little more keeps clear of it.
  std::chrono::milliseconds GuardTime{1200};
  // How long the modem may take to answer the hook command, and the dial: a modem gives up
  // waiting for the far end's carrier after 50 s by default and says so.
  std::chrono::milliseconds CommandAnswerWait{3000};
  std::chrono::milliseconds DialAnswerWait{70000};
};

class CommLink {
 public:
  CommLink(Desktop& desktop, SerialPorts& ports, CommLinkOptions options = {});
  // Hangs up, serving the ports until the modem is on hook: a program that ends never leaves
  // the modem off hook.
  ~CommLink();
  CommLink(const CommLink&) = delete;
  CommLink& operator=(const CommLink&) = delete;

  LinkState State() const { return state_; }
  bool IsLinked() const { return state_ == LinkState::Linked; }
  bool IsPortOpen() const { return port_ != nullptr; }
  // The port chosen at the last "Link" made while no port was open.
  const std::string& PortName() const { return portName_; }
  // Told after every change of State (the window shows it). One listener at a time.
  void SetStateHandler(std::function<void()> handler) { stateHandler_ = std::move(handler); }

  // Opens the named port at 2400 baud, no parity, 8 data bits, 1 stop bit, takes the modem off
  // hook and dials the first characters of `dialingString` by tone or pulse; returns while the
  // modem dials, and tells the outcome when it has answered or failed to answer in time.
  void Link(const std::string& portName, std::string_view dialingString, DialMethod method);
  // Ends a dial or a link: hangs up and closes the port. Nothing while closed or hanging up.
  void Unlink();

 private:
  struct Step {
    enum class Kind { Send, Silence, AwaitHook, AwaitDial, Close };
    Kind What;
    std::string Bytes = {};                        // Send
    std::chrono::milliseconds Time{};              // Silence, after the queue has emptied
  };

  void SetState(LinkState state);
  void Tell(std::string text, std::string caption = {}, bool information = false);
  // Forgets what was still to do and the wait it was in.
  void DropSteps();
  void CloseQuietly();
  void RunSteps();
  bool RunStep();
  bool TransmitQueueDrained();
  bool Await(bool dial);
  void Answered(bool dial, const ModemReply& reply);
  void NoAnswer(bool dial);
  void Fail(std::string text);
  void HangUp();
  void Wake(std::chrono::milliseconds delay);
  void Received(std::string_view bytes);
  // Writes the bytes; a failed write shows its error by name (and the next step still goes).
  bool Send(std::string_view bytes);
  void ShowReports();
  void PortGone();

  Desktop& desktop_;
  SerialPorts& ports_;
  CommLinkOptions options_;
  std::string portName_;
  LinkState state_ = LinkState::Closed;
  std::function<void()> stateHandler_;
  std::unique_ptr<SerialPort> port_;     // none while closed
  std::unique_ptr<SerialPort> retired_;  // a port that went away, closed, freed at the next turn
  std::deque<Step> steps_;               // what is still to do, the first step now
  std::unique_ptr<SerialTimer> timer_;   // the wait the first step is in, if any
  ModemReplyReader replies_;
  std::deque<MessageBoxRequest> reports_;  // messages still to show, in order
  int queuePolls_ = 0;                   // looks at the queue by the step waiting for it
  bool awaiting_ = false;                // the first step waits for an answer
  bool mayBeOnline_ = false;             // a CONNECT may have come: the escape must go first
  bool running_ = false;
  bool telling_ = false;
  bool ending_ = false;                  // the program ends: no window is left to tell anything
};

// "Could not open the com port." and, on a second line, why.
std::string OpenFailureText(const SerialOpened& opened);

}  // namespace torva
