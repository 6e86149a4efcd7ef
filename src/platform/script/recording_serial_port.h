#pragma once
// Serial ports for tests: every call on them is written to one log, in order, as a line of text
// ("open COM1 rx 1024 tx 1024", "settings 2400,n,8,1", "clear break", "queue 0",
// "write ATH1\n", "error word 0x0100", "close"); bytes are shown with \n, \r and \xNN escapes.
// A test sets up what the ports answer (refused names, refused settings, queue lengths, failing
// writes) and can pull the open port's device out, as a USB modem is pulled out.

#include <cstdint>
#include <deque>
#include <map>
#include <set>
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
  std::set<std::string> Refused = {};       // names Open refuses
  bool RefuseSettings = false;
  std::deque<int> QueueLengths = {};        // what the next polls report; 0 when none are left
  // Every write of exactly these bytes fails, leaving this error word.
  std::map<std::string, std::uint16_t> FailingWrites = {};

  // The open port's device goes away: its gone handler runs, as from the event loop; afterwards
  // its queue cannot be read and every write fails with kSerialIoError. False when none is open.
  bool PullOut();

  // ---- What happened.
  const std::vector<std::string>& Log() const { return log_; }
  // The bytes of every write a port took, in order.
  const std::vector<std::string>& Writes() const { return writes_; }
  bool IsOpen() const { return open_ != nullptr; }
  void ClearLog() {
    log_.clear();
    writes_.clear();
  }

  // SerialPorts
  std::vector<std::string> OtherPortNames() override;
  std::unique_ptr<SerialPort> Open(const std::string& name, const SerialQueueSizes& queues) override;

 private:
  friend class RecordingSerialPort;

  std::vector<std::string> log_;
  std::vector<std::string> writes_;
  RecordingSerialPort* open_ = nullptr;
};

// Bytes as the log shows them.
std::string EscapeBytes(std::string_view bytes);

}  // namespace torva
