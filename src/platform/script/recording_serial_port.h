#pragma once
// Serial ports for tests: every call on them is written to one log, in order, as a line of text
// ("open COM1 rx 1024 tx 1024", "settings 2400,n,8,1", "clear break", "queue 0",
// "write ATH1\r", "error word 0x0100", "close"); bytes are shown with \n, \r and \xNN escapes.
// A test sets up what the ports answer (refused names, refused settings, queue lengths, failing
// writes), has the modem answer (Receive) and can pull the open port's device out, as a USB modem
// is pulled out. Their clock is the test's: time passes only when the test moves it on (Advance),
// and then every call that falls due meanwhile runs in order, so waits of seconds take none.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace torva {

class RecordingSerialPort;

class RecordingSerialPorts : public SerialPorts {
 public:
  RecordingSerialPorts();
  ~RecordingSerialPorts() override;

  // ---- What the ports answer.
  std::vector<std::string> Others = {};     // OtherPortNames
  // Names Open refuses, and why. A port is also refused, as in use, while another is open.
  std::map<std::string, SerialOpenFailure> Refused = {};
  bool RefuseSettings = false;
  std::deque<int> QueueLengths = {};        // what the next polls report; 0 when none are left
  // Every write of exactly these bytes fails, leaving this error word.
  std::map<std::string, std::uint16_t> FailingWrites = {};

  // The open port's device goes away: its gone handler runs, as from the event loop; afterwards
  // its queue cannot be read and every write fails with kSerialIoError. False when none is open.
  bool PullOut();
  // The modem sends these bytes: the open port's receive handler has them, as from the event
  // loop. False when none is open.
  bool Receive(std::string_view bytes);

  // ---- The clock.
  using Milliseconds = std::chrono::milliseconds;
  Milliseconds Now() const { return now_; }
  // Moves the clock on by `time`, running each call that falls due on the way at its time.
  void Advance(Milliseconds time);
  // Moves the clock to the next call waiting and runs it (and any due at the same time); false
  // when none waits.
  bool RunNextTimer();
  std::size_t TimersWaiting() const;

  // ---- What happened.
  const std::vector<std::string>& Log() const { return log_; }
  // The bytes of every write a port took, in order, and the clock's time of each.
  const std::vector<std::string>& Writes() const { return writes_; }
  const std::vector<Milliseconds>& WriteTimes() const { return writeTimes_; }
  bool IsOpen() const { return open_ != nullptr; }
  void ClearLog() {
    log_.clear();
    writes_.clear();
    writeTimes_.clear();
  }

  // SerialPorts
  std::vector<std::string> OtherPortNames() override;
  SerialOpened Open(const std::string& name, const SerialQueueSizes& queues) override;
  std::unique_ptr<SerialTimer> After(Milliseconds delay, std::function<void()> due) override;
  void ServeUntil(const std::function<bool()>& done, Milliseconds limit) override;

 private:
  friend class RecordingSerialPort;
  struct Call {
    Milliseconds Due;
    std::uint64_t Order;  // calls due at the same time run in the order they were asked for
    std::function<void()> What;
  };
  class Timer;
  // The call that falls due first, or calls_.end().
  std::map<std::uint64_t, Call>::iterator NextCall();
  std::optional<Milliseconds> NextDue();

  std::vector<std::string> log_;
  std::vector<std::string> writes_;
  std::vector<Milliseconds> writeTimes_;
  RecordingSerialPort* open_ = nullptr;
  Milliseconds now_{0};
  std::uint64_t nextOrder_ = 0;
  std::map<std::uint64_t, Call> calls_;  // by Order
};

// Bytes as the log shows them.
std::string EscapeBytes(std::string_view bytes);

}  // namespace torva
