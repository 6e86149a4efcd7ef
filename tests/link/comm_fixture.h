#pragma once
// The whole program on the scripted desktop with its communication window wired to command 1 of
// the main window, over recording serial ports whose clock the test moves on, and a modem the
// test answers for (Answer).

#include <chrono>
#include <memory>

#include "../shell/shell_fixture.h"
#include "link/comm_station.h"
#include "platform/script/recording_serial_port.h"

namespace torva::testing {

using std::chrono::milliseconds;
using std::chrono::seconds;

class CommTest : public ShellTest {
 protected:
  void SetUp() override {
    station_ = std::make_unique<CommStation>(desktop_, ports_);
    Start({.OpenCommunicationWindow = [this] { station_->Open(Program().Main().Id()); }});
  }
  void TearDown() override {
    ShellTest::TearDown();
    station_.reset();
  }

  // Command 1 of the main window; gives the communication window.
  CommWindow* OpenComm() {
    Program().Main().OnCommand(kCommandOpenCommunication);
    return station_->OpenWindow();
  }
  Driver Comm() { return Driver(desktop_, *station_->OpenWindow()); }
  CommLink& Link() { return station_->Link(); }

  void ExpectInfo(const std::string& text) {
    desktop_.ExpectMessage({.Text = text, .Caption = "Info", .Icon = MessageIcon::Information,
                            .Buttons = MessageButtons::Ok, .Owner = kNoWindow});
  }
  void ExpectFailure(const std::string& text) {
    desktop_.ExpectMessage({.Text = text, .Caption = "", .Icon = MessageIcon::Error,
                            .Buttons = MessageButtons::Ok, .Owner = kNoWindow});
  }
  // The modem answers with a result code in word form, as modems do by default.
  void Answer(const std::string& result) { ASSERT_TRUE(ports_.Receive("\r\n" + result + "\r\n")); }
  // Serves the clock until nothing waits on it any more.
  void RunClock() {
    while (ports_.RunNextTimer()) {
    }
  }

  // Picks the port, types the number and presses "&Link"; the modem takes the hook command, and
  // the dial's answer is left to the test.
  void Dial(const std::string& port, const std::string& number) {
    if (station_->OpenWindow() == nullptr) OpenComm();
    Comm().Select(kCommPortList, port);
    Comm().Type(kDialingStringBox, number);
    Comm().Press(kLinkButton);
    Answer("OK");
  }
  // Dials and has the modem connect, expecting the success message.
  void LinkOn(const std::string& port, const std::string& number) {
    Dial(port, number);
    ExpectInfo("Link successfully established.");
    Answer("CONNECT 2400");
    ASSERT_TRUE(Link().IsLinked());
  }

  RecordingSerialPorts ports_;
  std::unique_ptr<CommStation> station_;
};

// The log of commands each written after an empty transmit queue.
inline std::vector<std::string> Sent(std::initializer_list<const char*> writes) {
  std::vector<std::string> log;
  for (const char* bytes : writes) {
    log.emplace_back("queue 0");
    log.push_back(std::string("write ") + bytes);
  }
  return log;
}

inline std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The log of a hang-up from online: a guard time of silence, the escape, another guard time,
// the hang-up command, and the close once it has gone out.
inline const std::vector<std::string> kEscapedHangUp{
    "queue 0", "queue 0", "write +++", "queue 0", "queue 0", "write ATH0\\r", "queue 0", "close"};
// From command mode the hang-up command alone.
inline const std::vector<std::string> kPlainHangUp{"queue 0", "write ATH0\\r", "queue 0", "close"};

}  // namespace torva::testing
