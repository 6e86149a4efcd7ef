#pragma once
// The communication window of the program, at most one at a time, with the link it drives. The
// main window's command 1 opens it when none is open; once closed it can be opened again. The
// link outlives the window only to hang up at the end of the program.

#include <memory>

#include "link/comm_link.h"
#include "link/comm_window.h"

namespace torva {

class CommStation {
 public:
  CommStation(Desktop& desktop, SerialPorts& ports, CommLinkOptions options = {});
  ~CommStation();
  CommStation(const CommStation&) = delete;
  CommStation& operator=(const CommStation&) = delete;

  // Opens the window over `owner` when none is open; otherwise nothing.
  void Open(WindowId owner);
  // The open window, or nullptr.
  CommWindow* OpenWindow() const;
  CommLink& Link() { return link_; }

 private:
  Desktop& desktop_;
  SerialPorts& ports_;
  CommLink link_;
  // A closed window stays here until the next opening: it may be closing itself right now.
  std::unique_ptr<CommWindow> window_;
};

}  // namespace torva
