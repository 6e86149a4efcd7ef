#include "link/comm_link.h"

#include <thread>

#include "link/comm_errors.h"
#include "link/line_settings_text.h"
#include "text/ansi_text.h"
#include "platform/desktop.h"

namespace torva {
namespace {

// The modem's commands end with a line feed, not a carriage return.
constexpr std::string_view kOffHook = "ATH1\n";
constexpr std::string_view kToneDial = "ATDT";
constexpr std::string_view kPulseDial = "ATDP";
constexpr std::string_view kEndOfCommand = "\n";
constexpr std::string_view kHangUp = "+++ATH0\n";

// What goes out on the line: the characters in the code page the modem world speaks, so each
// character is one byte.
std::string DialingBytes(std::string_view dialingString) {
  std::string bytes = Utf8ToAnsi(dialingString);
  if (bytes.size() > kDialingStringChars) bytes.resize(kDialingStringChars);
  return bytes;
}

}  // namespace

CommLink::CommLink(Desktop& desktop, SerialPorts& ports, CommLinkOptions options)
    : desktop_(desktop), ports_(ports), options_(options) {}

CommLink::~CommLink() { Unlink(); }

void CommLink::Tell(std::string text, std::string caption) {
  desktop_.ShowMessageBox({.Owner = kNoWindow,
                           .Text = std::move(text),
                           .Caption = std::move(caption),
                           .Icon = MessageIcon::Error,
                           .Buttons = MessageButtons::Ok});
}

void CommLink::CloseQuietly() {
  if (port_ == nullptr) return;
  port_->Close();
  port_.reset();
}

void CommLink::Link(const std::string& portName, std::string_view dialingString,
                    DialMethod method) {
  portName_ = portName;
  retired_.reset();
  if (port_ != nullptr) {
    Tell("Link already established.", "Info");
    return;
  }
  port_ = ports_.Open(portName_, kLinkQueueSizes);
  if (port_ == nullptr) {
    Tell("Could not open the com port.");
    return;
  }
  port_->SetGoneHandler([this] { PortGone(); });
  const std::optional<SerialLineSettings> settings = ParseLineSettings(LinkSettingsText(portName_));
  if (!settings) {
    CloseQuietly();
    Tell("Error building DCB.");
    return;
  }
  if (!port_->SetLineSettings(*settings)) {
    CloseQuietly();
    Tell("Error setting comm state.");
    return;
  }
  port_->ClearBreak();
  const std::string number = DialingBytes(dialingString);

  // A failed write shows its own message and the next one is still tried; only a port that went
  // away meanwhile (its message shown) ends the dial.
  const std::string_view dial = method == DialMethod::Tone ? kToneDial : kPulseDial;
  for (std::string_view command : {kOffHook, dial, std::string_view(number), kEndOfCommand}) {
    SendText(command);
    if (port_ == nullptr) return;
  }
  Tell("Link successfully established.", "Info");
}

void CommLink::Unlink() {
  if (port_ == nullptr) return;
  // At once: a hang-up does not wait behind what is still queued.
  port_->Write(kHangUp);
  CloseQuietly();
}

void CommLink::WaitForEmptyTransmitQueue() {
  const auto deadline = std::chrono::steady_clock::now() + options_.TransmitWait;
  while (port_->TransmitQueueLength() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int CommLink::SendText(std::string_view bytes) {
  if (port_ == nullptr) return 1;
  WaitForEmptyTransmitQueue();
  if (port_->Write(bytes) >= 0) return 0;
  // Reading the error word clears it.
  const std::uint16_t errorWord = port_->TakeErrorWord();
  desktop_.ShowMessageBox({.Owner = kNoWindow,
                           .Text = std::string(CommErrorName(errorWord)),
                           .Icon = MessageIcon::Error,
                           .Buttons = MessageButtons::Ok});
  return 1;
}

void CommLink::PortGone() {
  if (port_ == nullptr) return;
  // The port's own call is still running: it is closed now and freed later.
  port_->Close();
  retired_ = std::move(port_);
  Tell("The com port has gone away. The link has ended.");
}

}  // namespace torva
