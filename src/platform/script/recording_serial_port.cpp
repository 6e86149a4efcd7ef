#include "platform/script/recording_serial_port.h"

#include <cstdio>

namespace torva {
namespace {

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

std::string Hex4(std::uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(word));
  return text;
}

}  // namespace

std::string EscapeBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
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
    if (!Note("settings " + SettingsText(settings))) return false;
    return !ports_->RefuseSettings;
  }
  void ClearBreak() override { Note("clear break"); }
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
  int Write(std::string_view bytes) override {
    if (!Note("write " + EscapeBytes(bytes))) return -1;
    if (gone_) {
      error_ |= kSerialIoError;
      return -1;
    }
    const auto failing = ports_->FailingWrites.find(std::string(bytes));
    if (failing != ports_->FailingWrites.end()) {
      error_ |= failing->second;
      return -1;
    }
    ports_->writes_.emplace_back(bytes);
    return static_cast<int>(bytes.size());
  }
  std::uint16_t TakeErrorWord() override {
    const std::uint16_t word = error_;
    error_ = 0;
    Note("error word " + Hex4(word));
    return word;
  }
  void Close() override {
    if (ports_ == nullptr) return;
    Note("close");
    if (ports_->open_ == this) ports_->open_ = nullptr;
    ports_ = nullptr;
  }
  void SetGoneHandler(std::function<void()> handler) override { goneHandler_ = std::move(handler); }

  void Gone() {
    gone_ = true;
    Note("gone");
    if (goneHandler_) goneHandler_();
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
  std::uint16_t error_ = 0;
  bool gone_ = false;
};

RecordingSerialPorts::RecordingSerialPorts() = default;

RecordingSerialPorts::~RecordingSerialPorts() {
  // A port that outlives its recorder logs nothing more.
  if (open_ != nullptr) open_->Close();
}

std::vector<std::string> RecordingSerialPorts::OtherPortNames() { return Others; }

std::unique_ptr<SerialPort> RecordingSerialPorts::Open(const std::string& name,
                                                       const SerialQueueSizes& queues) {
  const bool refused = Refused.contains(name) || open_ != nullptr;
  log_.push_back((refused ? "refused " : "open ") + name + " rx " + std::to_string(queues.Receive) +
                 " tx " + std::to_string(queues.Transmit));
  if (refused) return nullptr;
  auto port = std::make_unique<RecordingSerialPort>(*this);
  open_ = port.get();
  return port;
}

bool RecordingSerialPorts::PullOut() {
  if (open_ == nullptr) return false;
  open_->Gone();
  return true;
}

}  // namespace torva
