#pragma once
// Real serial ports through Qt SerialPort. "COM1" and "COM2" are the first two serial ports of
// the machine (/dev/ttyS0 and /dev/ttyS1); every other port the system reports (USB modems such
// as ttyUSB0 and ttyACM0) is offered under its own name. A port watches its device while open and
// reports, from the event loop, when it has gone away. Needs a Q(Core)Application.

#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace torva {

class QtSerialPorts : public SerialPorts {
 public:
  // `extraDevices`: device paths offered after the system's ports, under their paths (a pseudo-
  // terminal standing in for a modem, say).
  explicit QtSerialPorts(std::vector<std::string> extraDevices = {});

  std::vector<std::string> OtherPortNames() override;
  std::unique_ptr<SerialPort> Open(const std::string& name, const SerialQueueSizes& queues) override;

 private:
  std::vector<std::string> extraDevices_;
};

// The device a name of the port list stands for: "COM1" /dev/ttyS0, "COM2" /dev/ttyS1, a path
// itself, any other name the device of that name in /dev.
std::string SerialDeviceOf(const std::string& name);

}  // namespace torva
