/*
 * Plays the machine's serial ports and its clock for a test. Open hands out one port at a time;
 * port and recorder point at each other until Close cuts both links, and what the port is asked to
 * do is logged as text. Failures, queue lengths and incoming bytes come from the test. Time stands
 * still until Advance, RunNextTimer or ServeUntil moves it, and timer calls run inside those
 * methods.
 */
#include "platform/script/recording_serial_port.h"

#include <algorithm>
#include <cstdio>

namespace torva {
namespace {

// 9600 baud, even parity, 7 data bits and one stop bit give "9600,e,7,1".
std::string SettingsText(const SerialLineSettings& s) {
  const char* parity = "n";
  switch (s.Parity) {
    case SerialParity::None: parity = "n"; break;
    case SerialParity::Odd: parity = "o"; break;
    case SerialParity::Even: parity = "e"; break;
    case SerialParity::Mark: parity = "m"; break;
    case SerialParity::Space: parity = "s"; break;
  }
  const char* stop = s.StopBits == SerialStopBits::One          ? "1"
                     : s.StopBits == SerialStopBits::OneAndHalf ? "1.5"
                                                                : "2";
  return std::to_string(s.BaudRate) + "," + parity + "," + std::to_string(s.DataBits) + "," + stop;
}

// Pads to four digits, so 0x12 becomes "0x0012"; six characters and the terminator fit the buffer.
std::string Hex4(std::uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(word));
  return text;
}

}  // namespace

// Keeps a log entry on one line. A backslash is doubled so that a real one cannot be taken for the
// start of an escape: byte 2 gives \x02, while the four typed characters \x02 give \\x02.
std::string EscapeBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and would print with too many
    // hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(byte));
      out += text;
    } else {
      out += c;
    }
  }
  return out;
}

class RecordingSerialPort : public SerialPort {
 public:
  explicit RecordingSerialPort(RecordingSerialPorts& ports) : ports_(&ports) {}
  ~RecordingSerialPort() override { Close(); }

  bool SetLineSettings(const SerialLineSettings& settings) override {
    // Noted before the refusal is looked at, so refused settings are logged too. The early return
    // also keeps a closed port from using its null ports_.
    if (!Note("settings " + SettingsText(settings))) return false;
    return !ports_->RefuseSettings;
  }
  void ClearBreak() override { Note("clear break"); }
  // Scripted lengths are used up front first, one a call, then 0 is the answer: 5, 2 gives 5, 2,
  // 0, 0. A port that is gone answers -1 and uses none.
  int TransmitQueueLength() override {
    if (gone_) {
      Note("queue gone");
      return -1;
    }
    int length = 0;
    if (ports_ != nullptr && !ports_->QueueLengths.empty()) {
      length = ports_->QueueLengths.front();
      ports_->QueueLengths.pop_front();
    }
    Note("queue " + std::to_string(length));
    return length;
  }
  // Attempts on an open port are logged, but only a write that succeeds enters writes_ and
  // writeTimes_. The two grow together, so equal indexes belong to the same write.
  int Write(std::string_view bytes) override {
    if (!Note("write " + EscapeBytes(bytes))) return -1;
    if (gone_) {
      error_ |= kSerialIoError;
      return -1;
    }
    // The whole write must match the entry, which stays in place, so repeating the write fails
    // again.
    const auto failing = ports_->FailingWrites.find(std::string(bytes));
    if (failing != ports_->FailingWrites.end()) {
      error_ |= failing->second;
      return -1;
    }
    ports_->writes_.emplace_back(bytes);
    ports_->writeTimes_.push_back(ports_->now_);
    return static_cast<int>(bytes.size());
  }
  // Error bits gather over failed writes, and reading the word clears them.
  std::uint16_t TakeErrorWord() override {
    const std::uint16_t word = error_;
    error_ = 0;
    Note("error word " + Hex4(word));
    return word;
  }
  // May be called again, as the destructor does: the second call finds ports_ null. The log line
  // must come before ports_ is cleared, because Note needs it.
  void Close() override {
    if (ports_ == nullptr) return;
    Note("close");
    if (ports_->open_ == this) ports_->open_ = nullptr;
    ports_ = nullptr;
    receiveHandler_ = nullptr;
    goneHandler_ = nullptr;
  }
  void SetReceiveHandler(std::function<void(std::string_view)> handler) override {
    receiveHandler_ = std::move(handler);
  }
  void SetGoneHandler(std::function<void()> handler) override { goneHandler_ = std::move(handler); }

  void Receive(std::string_view bytes) {
    Note("receive " + EscapeBytes(bytes));
    if (receiveHandler_) {
      auto handler = receiveHandler_;  // the handler may close the port
      handler(bytes);
    }
  }

  void Gone() {
    // Set before the handler runs, so a write made inside it already fails. The port stays open
    // until someone closes it.
    gone_ = true;
    Note("gone");
    if (goneHandler_) {
      // Moved out so that it runs at most once and survives a Close from inside itself.
      auto handler = std::move(goneHandler_);
      goneHandler_ = nullptr;
      handler();
    }
  }

 private:
  // False once the port is closed: a closed port takes nothing.
  bool Note(std::string line) {
    if (ports_ == nullptr) return false;
    ports_->log_.push_back(std::move(line));
    return true;
  }

  RecordingSerialPorts* ports_;
  std::function<void()> goneHandler_;
  std::function<void(std::string_view)> receiveHandler_;
  std::uint16_t error_ = 0;
  bool gone_ = false;
};

RecordingSerialPorts::RecordingSerialPorts() = default;

RecordingSerialPorts::~RecordingSerialPorts() {
  // A port that outlives its recorder logs nothing more.
  if (open_ != nullptr) open_->Close();
}

std::vector<std::string> RecordingSerialPorts::OtherPortNames() { return Others; }

// A name listed in Refused gives its own reason even when another port is open. Both outcomes are
// logged: name P with queues of 100 and 50 gives "open P rx 100 tx 50".
SerialOpened RecordingSerialPorts::Open(const std::string& name, const SerialQueueSizes& queues) {
  SerialOpened opened{.Device = name};
  const auto refused = Refused.find(name);
  if (refused != Refused.end()) {
    opened.Failure = refused->second;
  } else if (open_ != nullptr) {
    opened.Failure = SerialOpenFailure::InUse;
  }
  const bool opens = opened.Failure == SerialOpenFailure::None;
  log_.push_back((opens ? "open " : "refused ") + name + " rx " + std::to_string(queues.Receive) +
                 " tx " + std::to_string(queues.Transmit));
  if (!opens) return opened;
  auto port = std::make_unique<RecordingSerialPort>(*this);
  // The caller owns the port; this bare pointer is reset by the port's Close, which its destructor
  // calls too.
  open_ = port.get();
  opened.Port = std::move(port);
  return opened;
}

bool RecordingSerialPorts::PullOut() {
  if (open_ == nullptr) return false;
  open_->Gone();
  return true;
}

bool RecordingSerialPorts::Receive(std::string_view bytes) {
  if (open_ == nullptr) return false;
  open_->Receive(bytes);
  return true;
}

// Dropping it takes its call off the clock.
class RecordingSerialPorts::Timer : public SerialTimer {
 public:
  Timer(RecordingSerialPorts& ports, std::uint64_t order) : ports_(ports), order_(order) {}
  // Erasing a call that has already run finds no such key and does nothing. The recorder must
  // outlive its timers, since this uses its map.
  ~Timer() override { ports_.calls_.erase(order_); }

 private:
  RecordingSerialPorts& ports_;
  std::uint64_t order_;
};

// A negative delay counts as zero, and even then the call waits for the clock to be run instead of
// running here.
std::unique_ptr<SerialTimer> RecordingSerialPorts::After(Milliseconds delay, std::function<void()> due) {
  const std::uint64_t order = nextOrder_++;
  calls_.emplace(order, Call{now_ + std::max(delay, Milliseconds(0)), order, std::move(due)});
  return std::make_unique<Timer>(*this, order);
}

std::size_t RecordingSerialPorts::TimersWaiting() const { return calls_.size(); }

// With calls due at 30, 10 and 10, the second is chosen. Returns end() when none wait.
std::map<std::uint64_t, RecordingSerialPorts::Call>::iterator RecordingSerialPorts::NextCall() {
  // Calls due at the same time run in the order they were asked for: the map's order.
  return std::min_element(calls_.begin(), calls_.end(),
                          [](const auto& a, const auto& b) { return a.second.Due < b.second.Due; });
}

std::optional<RecordingSerialPorts::Milliseconds> RecordingSerialPorts::NextDue() {
  const auto next = NextCall();
  if (next == calls_.end()) return std::nullopt;
  return next->second.Due;
}

bool RecordingSerialPorts::RunNextTimer() {
  const auto next = NextCall();
  if (next == calls_.end()) return false;
  now_ = std::max(now_, next->second.Due);
  // A call runs once: taken off the clock before it runs, so that dropping its handle inside it
  // changes nothing.
  std::function<void()> what = std::move(next->second.What);
  calls_.erase(next);
  what();
  return true;
}

// The next call is looked up afresh each round, so calls added on the way run too: one that renews
// itself every 30 runs at 30, 60 and 90 in an advance of 100 from 0.
void RecordingSerialPorts::Advance(Milliseconds time) {
  const Milliseconds until = now_ + time;
  for (std::optional<Milliseconds> due = NextDue(); due && *due <= until; due = NextDue()) RunNextTimer();
  now_ = until;
}

// Asks done before each call, so nothing runs if it already holds. Unlike Advance, it leaves the
// clock at the last call run: with calls at 40 and 140 and a limit of 100 from 0, it stops at 40.
void RecordingSerialPorts::ServeUntil(const std::function<bool()>& done, Milliseconds limit) {
  const Milliseconds until = now_ + limit;
  while (!done()) {
    const std::optional<Milliseconds> due = NextDue();
    if (!due || *due > until) return;
    RunNextTimer();
  }
}

}  // namespace torva
