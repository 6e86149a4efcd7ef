#pragma once
// Real serial ports through Qt SerialPort, and their clock on QTimer. "COM1" and "COM2" are the
// first two serial ports of the machine (/dev/ttyS0 and /dev/ttyS1), or the devices the
// environment variables TORVA_COM1 and TORVA_COM2 name (a USB modem, a pseudo-terminal); every
// other port the system reports (USB modems such as ttyUSB0 and ttyACM0) is offered under its own
// name. A port hands over what arrives and watches its device while open, and reports, from the
// event loop, when it has gone away. Needs a Q(Core)Application.

#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"

class QObject;

namespace torva {

class QtSerialPorts : public SerialPorts {
 public:
  // `extraDevices`: device paths offered after the system's ports, under their paths (a pseudo-
  // terminal standing in for a modem, say).
  explicit QtSerialPorts(std::vector<std::string> extraDevices = {});
  ~QtSerialPorts() override;

  std::vector<std::string> OtherPortNames() override;
  SerialOpened Open(const std::string& name, const SerialQueueSizes& queues) override;
  std::unique_ptr<SerialTimer> After(std::chrono::milliseconds delay, std::function<void()> due) override;
  void ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) override;

 private:
  std::vector<std::string> extraDevices_;
  std::unique_ptr<QObject> context_;  // the clock's calls die with it
};

// The device a name of the port list stands for: "COM1" $TORVA_COM1 or else /dev/ttyS0, "COM2"
// $TORVA_COM2 or else /dev/ttyS1, a path itself, any other name the device of that name in /dev.
std::string SerialDeviceOf(const std::string& name);

}  // namespace torva
