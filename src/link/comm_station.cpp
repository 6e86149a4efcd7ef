#include "link/comm_station.h"

#include "platform/desktop.h"

namespace torva {

CommStation::CommStation(Desktop& desktop, SerialPorts& ports, CommLinkOptions options)
    : desktop_(desktop), ports_(ports), link_(desktop, ports, options) {}

CommStation::~CommStation() {
  // The window closes before the link hangs up, as a close of the window does.
  window_.reset();
}

void CommStation::Open(WindowId owner) {
  if (OpenWindow() != nullptr) return;
  window_ = std::make_unique<CommWindow>(link_, ports_);
  desktop_.OpenModeless(*window_, owner);
}

CommWindow* CommStation::OpenWindow() const {
  return window_ != nullptr && window_->IsOpen() ? window_.get() : nullptr;
}

}  // namespace torva
