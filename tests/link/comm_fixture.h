#pragma once
// The whole program on the scripted desktop with its communication window wired to command 1 of
// the main window, over recording serial ports.

#include <chrono>
#include <memory>

#include "../shell/shell_fixture.h"
#include "link/comm_station.h"
#include "platform/script/recording_serial_port.h"

namespace torva::testing {

class CommTest : public ShellTest {
 protected:
  void SetUp() override {
    // A queue that never empties is given up on soon, so such a test takes no time.
    station_ = std::make_unique<CommStation>(desktop_, ports_,
                                             CommLinkOptions{.TransmitWait = std::chrono::milliseconds(30)});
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
    desktop_.ExpectMessage({.Text = text, .Caption = "Info", .Icon = MessageIcon::Error,
                            .Buttons = MessageButtons::Ok, .Owner = kNoWindow});
  }
  void ExpectFailure(const std::string& text) {
    desktop_.ExpectMessage({.Text = text, .Caption = "", .Icon = MessageIcon::Error,
                            .Buttons = MessageButtons::Ok, .Owner = kNoWindow});
  }
  // Picks the port, types the number and presses "&Link", expecting the success message.
  void LinkOn(const std::string& port, const std::string& number) {
    OpenComm();
    Comm().Select(kCommPortList, port);
    Comm().Type(kDialingStringBox, number);
    ExpectInfo("Link successfully established.");
    Comm().Press(kLinkButton);
  }

  RecordingSerialPorts ports_;
  std::unique_ptr<CommStation> station_;
};

// The log of one command written after an empty transmit queue.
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

}  // namespace torva::testing
