#include "link/comm_link.h"

#include "link/comm_errors.h"
#include "link/line_settings_text.h"
#include "text/ansi_text.h"
#include "platform/desktop.h"

namespace torva {
namespace {

// A modem takes a command when its end-of-line character arrives, a carriage return.
constexpr std::string_view kOffHook = "ATH1\r";
constexpr std::string_view kToneDial = "ATDT";
constexpr std::string_view kPulseDial = "ATDP";
constexpr std::string_view kEndOfCommand = "\r";
constexpr std::string_view kEscape = "+++";
constexpr std::string_view kHangUp = "ATH0\r";

// What goes out on the line: the characters in the code page the modem world speaks, so each
// character is one byte.
std::string DialingBytes(std::string_view dialingString) {
  std::string bytes = Utf8ToAnsi(dialingString);
  if (bytes.size() > kDialingStringChars) bytes.resize(kDialingStringChars);
  return bytes;
}

}  // namespace

std::string OpenFailureText(const SerialOpened& opened) {
  std::string text = "Could not open the com port.";
  const std::string device = opened.Device.empty() ? std::string() : opened.Device + ": ";
  switch (opened.Failure) {
    case SerialOpenFailure::NoSuchDevice:
      return text + "\n" + device + "no such device.";
    case SerialOpenFailure::InUse:
      return text + "\n" + device + "in use by another program.";
    case SerialOpenFailure::PermissionDenied:
      return text + "\n" + device + "permission denied (you may need to be in the dialout group).";
    case SerialOpenFailure::Other:
      if (!opened.Detail.empty()) return text + "\n" + device + opened.Detail;
      return text;
    case SerialOpenFailure::None:
      return text;
  }
  return text;
}

CommLink::CommLink(Desktop& desktop, SerialPorts& ports, CommLinkOptions options)
    : desktop_(desktop), ports_(ports), options_(options) {}

CommLink::~CommLink() {
  ending_ = true;
  stateHandler_ = nullptr;
  Unlink();
  // Room for both guard times and every wait for the queue of the hang-up.
  const auto limit = 2 * options_.GuardTime + 3 * options_.TransmitWait + std::chrono::seconds(1);
  if (port_ != nullptr) ports_.ServeUntil([this] { return port_ == nullptr; }, limit);
  timer_.reset();
  CloseQuietly();
}

void CommLink::SetState(LinkState state) {
  if (state_ == state) return;
  state_ = state;
  if (stateHandler_) stateHandler_();
}

void CommLink::Tell(std::string text, std::string caption, bool information) {
  if (ending_) return;
  reports_.push_back({.Owner = kNoWindow,
                      .Text = std::move(text),
                      .Caption = std::move(caption),
                      .Icon = information ? MessageIcon::Information : MessageIcon::Error,
                      .Buttons = MessageButtons::Ok});
  if (!running_) ShowReports();
}

void CommLink::ShowReports() {
  // A message box serves events while it shows, and the link goes on meanwhile (a hang-up does
  // not wait for the user's OK); what it has to say then comes after, in order.
  if (telling_) return;
  telling_ = true;
  while (!reports_.empty()) {
    const MessageBoxRequest report = std::move(reports_.front());
    reports_.pop_front();
    desktop_.ShowMessageBox(report);
  }
  telling_ = false;
}

void CommLink::DropSteps() {
  steps_.clear();
  timer_.reset();
  awaiting_ = false;
  queuePolls_ = 0;
}

void CommLink::CloseQuietly() {
  DropSteps();
  if (port_ != nullptr) {
    port_->Close();
    port_.reset();
  }
  SetState(LinkState::Closed);
}

void CommLink::Link(const std::string& portName, std::string_view dialingString,
                    DialMethod method) {
  retired_.reset();
  if (port_ != nullptr) {
    Tell("Link already established.", "Info", true);
    return;
  }
  portName_ = portName;
  SerialOpened opened = ports_.Open(portName_, kLinkQueueSizes);
  if (opened.Port == nullptr) {
    Tell(OpenFailureText(opened));
    return;
  }
  port_ = std::move(opened.Port);
  port_->SetGoneHandler([this] { PortGone(); });
  port_->SetReceiveHandler([this](std::string_view bytes) { Received(bytes); });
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
  replies_.Clear();
  mayBeOnline_ = false;
  queuePolls_ = 0;
  const std::string_view dial = method == DialMethod::Tone ? kToneDial : kPulseDial;
  steps_ = {{.What = Step::Kind::Send, .Bytes = std::string(kOffHook)},
            {.What = Step::Kind::AwaitHook},
            {.What = Step::Kind::Send, .Bytes = std::string(dial)},
            {.What = Step::Kind::Send, .Bytes = DialingBytes(dialingString)},
            {.What = Step::Kind::Send, .Bytes = std::string(kEndOfCommand)},
            {.What = Step::Kind::AwaitDial}};
  SetState(LinkState::Dialing);
  RunSteps();
}

void CommLink::Unlink() {
  if (port_ == nullptr || state_ == LinkState::HangingUp) return;
  HangUp();
}

void CommLink::HangUp() {
  DropSteps();
  if (mayBeOnline_) {
    // A modem online takes "+++" as its escape only with silence on both sides of it.
    steps_.push_back({.What = Step::Kind::Silence, .Time = options_.GuardTime});
    steps_.push_back({.What = Step::Kind::Send, .Bytes = std::string(kEscape)});
    steps_.push_back({.What = Step::Kind::Silence, .Time = options_.GuardTime});
  }
  steps_.push_back({.What = Step::Kind::Send, .Bytes = std::string(kHangUp)});
  // The port closes once the hang-up has gone out.
  steps_.push_back({.What = Step::Kind::Silence});
  steps_.push_back({.What = Step::Kind::Close});
  mayBeOnline_ = false;
  SetState(LinkState::HangingUp);
  RunSteps();
}

void CommLink::RunSteps() {
  // Reentered from the event loop of a message box: the outer run goes on with what changed.
  if (running_) return;
  running_ = true;
  while (RunStep()) {
  }
  running_ = false;
  // The steps' messages show once every step that can go on at once has gone, so that the
  // waits they started run while the boxes show.
  ShowReports();
}

// Does the first step, or starts its wait; true when the next step can follow at once.
bool CommLink::RunStep() {
  if (port_ == nullptr || steps_.empty() || timer_ != nullptr) return false;
  Step& step = steps_.front();
  switch (step.What) {
    case Step::Kind::Send: {
      if (!TransmitQueueDrained()) return false;
      const std::string bytes = std::move(step.Bytes);
      steps_.pop_front();
      return Send(bytes);
    }
    case Step::Kind::Silence: {
      if (!TransmitQueueDrained()) return false;
      const std::chrono::milliseconds time = step.Time;
      steps_.pop_front();
      if (time.count() > 0) Wake(time);
      return true;
    }
    case Step::Kind::AwaitHook:
      return Await(false);
    case Step::Kind::AwaitDial:
      return Await(true);
    case Step::Kind::Close:
      CloseQuietly();
      return false;
  }
  return false;
}

void CommLink::Wake(std::chrono::milliseconds delay) {
  timer_ = ports_.After(delay, [this] {
    timer_.reset();
    RunSteps();
  });
}

bool CommLink::TransmitQueueDrained() {
  const long maxPolls = options_.TransmitWait / std::max(options_.QueuePoll, std::chrono::milliseconds(1));
  if (port_->TransmitQueueLength() <= 0 || queuePolls_ >= maxPolls) {
    queuePolls_ = 0;
    return true;
  }
  ++queuePolls_;
  Wake(options_.QueuePoll);
  return false;
}

bool CommLink::Await(bool dial) {
  // The dial has gone out: from now on the modem may come online at any moment.
  if (dial) mayBeOnline_ = true;
  while (const std::optional<ModemReply> reply = replies_.Next()) {
    // A call coming in says nothing about ours.
    if (reply->Result == ModemResult::Ring) continue;
    awaiting_ = false;
    timer_.reset();
    steps_.pop_front();
    Answered(dial, *reply);
    return true;
  }
  if (!awaiting_) {
    awaiting_ = true;
    timer_ = ports_.After(dial ? options_.DialAnswerWait : options_.CommandAnswerWait, [this, dial] {
      timer_.reset();
      awaiting_ = false;
      NoAnswer(dial);
    });
  }
  return false;
}

void CommLink::Received(std::string_view bytes) {
  // Only the answers to our commands are read; what comes while online is the far end's, and
  // what comes while hanging up is of no use any more.
  if (state_ != LinkState::Dialing) return;
  replies_.Add(bytes);
  if (!awaiting_) return;
  timer_.reset();
  RunSteps();
}

void CommLink::Answered(bool dial, const ModemReply& reply) {
  if (!dial) {
    if (reply.Result == ModemResult::Ok) return;
    Fail("The modem answered " + std::string(ResultWords(reply.Result)) + ".");
    return;
  }
  if (reply.Result == ModemResult::Connect) {
    steps_.clear();
    SetState(LinkState::Linked);
    Tell("Link successfully established.", "Info", true);
    return;
  }
  // The modem has given up the call and is back in command mode.
  mayBeOnline_ = false;
  Fail("The modem answered " + std::string(ResultWords(reply.Result)) + ".");
}

void CommLink::NoAnswer(bool dial) {
  if (!dial) {
    Fail("No modem answered on " + portName_ + ".");
    return;
  }
  Fail("The modem gave no answer to the dial.");
}

void CommLink::Fail(std::string text) {
  // The hang-up goes on while the message shows.
  HangUp();
  Tell(std::move(text));
}

bool CommLink::Send(std::string_view bytes) {
  if (port_->Write(bytes) >= 0) return true;
  // Reading the error word clears it; the next command is still sent.
  const std::uint16_t errorWord = port_->TakeErrorWord();
  Tell(std::string(CommErrorName(errorWord)));
  return true;
}

void CommLink::PortGone() {
  if (port_ == nullptr) return;
  // The port's own call is still running: it is closed now and freed later.
  port_->Close();
  retired_ = std::move(port_);
  CloseQuietly();
  Tell("The com port has gone away. The link has ended.");
}

}  // namespace torva
