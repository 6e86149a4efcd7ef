#include "platform/qt/qt_serial_ports.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <QObject>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#if __has_include(<linux/serial.h>)
#include <linux/serial.h>
#endif

namespace torva {
namespace {

constexpr const char* kFirstPorts[] = {"/dev/ttyS0", "/dev/ttyS1"};
// How often an open port looks whether its device is still there.
constexpr int kWatchMilliseconds = 200;

QSerialPort::Parity ToQt(SerialParity parity) {
  switch (parity) {
    case SerialParity::None: return QSerialPort::NoParity;
    case SerialParity::Odd: return QSerialPort::OddParity;
    case SerialParity::Even: return QSerialPort::EvenParity;
    case SerialParity::Mark: return QSerialPort::MarkParity;
    case SerialParity::Space: return QSerialPort::SpaceParity;
  }
  return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(SerialStopBits stopBits) {
  switch (stopBits) {
    case SerialStopBits::One: return QSerialPort::OneStop;
    case SerialStopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case SerialStopBits::Two: return QSerialPort::TwoStop;
  }
  return QSerialPort::OneStop;
}

// Qt's errors in the bits of the error word; an error without a bit of its own adds none, and a
// word without bits reads as an unknown error.
std::uint16_t ErrorBitOf(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
      return kSerialIoError;
    case QSerialPort::TimeoutError:
      return kSerialTransmitFull;
    case QSerialPort::NotOpenError:
    case QSerialPort::UnsupportedOperationError:
      return kSerialUnsupportedMode;
    default:
      return 0;
  }
}

// The line's own error counts (framing, parity, overruns, breaks), where the driver keeps them;
// pseudo-terminals and some USB adapters do not.
struct LineErrorCounts {
  int Frame = 0, Parity = 0, Overrun = 0, Break = 0, BufferOverrun = 0;
};

bool ReadLineErrorCounts(int handle, LineErrorCounts& counts) {
#ifdef TIOCGICOUNT
  serial_icounter_struct icount{};
  if (ioctl(handle, TIOCGICOUNT, &icount) != 0) return false;
  counts = {icount.frame, icount.parity, icount.overrun, icount.brk, icount.buf_overrun};
  return true;
#else
  (void)handle;
  (void)counts;
  return false;
#endif
}

class QtSerialPort : public QObject, public SerialPort {
 public:
  QtSerialPort(const QString& device, const SerialQueueSizes& queues)
      : transmitQueue_(queues.Transmit) {
    port_.setPortName(device);
    // Whatever arrives waits in a receive queue of this size; the link never reads it.
    port_.setReadBufferSize(queues.Receive);
    QObject::connect(&port_, &QSerialPort::errorOccurred, this,
                     [this](QSerialPort::SerialPortError error) { NoteError(error); });
    QObject::connect(&watch_, &QTimer::timeout, this, [this] { Watch(); });
  }
  ~QtSerialPort() override { Close(); }

  bool Open() {
    if (!port_.open(QIODevice::ReadWrite)) return false;
    port_.clearError();
    error_ = 0;
    countsKnown_ = ReadLineErrorCounts(static_cast<int>(port_.handle()), counts_);
    watch_.start(kWatchMilliseconds);
    return true;
  }

  bool SetLineSettings(const SerialLineSettings& settings) override {
    if (!port_.isOpen()) return false;
    return port_.setBaudRate(settings.BaudRate) &&
           port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits)) &&
           port_.setParity(ToQt(settings.Parity)) && port_.setStopBits(ToQt(settings.StopBits)) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
  }

  void ClearBreak() override {
    if (port_.isOpen()) port_.setBreakEnabled(false);
  }

  int TransmitQueueLength() override {
    if (!port_.isOpen() || gone_) return -1;
    // What Qt still holds goes to the driver now, without waiting for the event loop.
    if (port_.bytesToWrite() > 0) port_.flush();
    int inDriver = 0;
    if (ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &inDriver) != 0) {
      if (errno == EIO) return -1;
      inDriver = 0;
    }
    return static_cast<int>(port_.bytesToWrite()) + inDriver;
  }

  int Write(std::string_view bytes) override {
    if (!port_.isOpen()) {
      error_ |= kSerialUnsupportedMode;
      return -1;
    }
    if (port_.bytesToWrite() + static_cast<qint64>(bytes.size()) > transmitQueue_) {
      error_ |= kSerialTransmitFull;
      return -1;
    }
    failedNow_ = false;
    const qint64 taken = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (taken > 0) port_.flush();
    if (taken < 0 || failedNow_) return -1;
    return static_cast<int>(taken);
  }

  std::uint16_t TakeErrorWord() override {
    std::uint16_t word = error_;
    error_ = 0;
    LineErrorCounts now;
    if (countsKnown_ && port_.isOpen() && ReadLineErrorCounts(static_cast<int>(port_.handle()), now)) {
      if (now.Frame != counts_.Frame) word |= kSerialFraming;
      if (now.Parity != counts_.Parity) word |= kSerialParity;
      if (now.Overrun != counts_.Overrun) word |= kSerialOverrun;
      if (now.Break != counts_.Break) word |= kSerialBreak;
      if (now.BufferOverrun != counts_.BufferOverrun) word |= kSerialReceiveOverflow;
      counts_ = now;
    }
    return word;
  }

  void Close() override {
    watch_.stop();
    goneHandler_ = nullptr;
    if (port_.isOpen()) port_.close();
  }

  void SetGoneHandler(std::function<void()> handler) override { goneHandler_ = std::move(handler); }

 private:
  void NoteError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError) return;
    error_ |= ErrorBitOf(error);
    failedNow_ = true;
    port_.clearError();
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) Watch();
  }

  // A device that went away shows as a hang-up on its handle.
  void Watch() {
    if (gone_ || !port_.isOpen()) return;
    pollfd watched{static_cast<int>(port_.handle()), 0, 0};
    if (poll(&watched, 1, 0) <= 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
    gone_ = true;
    watch_.stop();
    // Told from the event loop, never inside a call on the port; dropped if the port is freed first.
    QTimer::singleShot(0, this, [this] {
      if (goneHandler_) {
        auto handler = std::move(goneHandler_);
        goneHandler_ = nullptr;
        handler();
      }
    });
  }

  QSerialPort port_;
  QTimer watch_;
  qint64 transmitQueue_;
  std::function<void()> goneHandler_;
  std::uint16_t error_ = 0;
  LineErrorCounts counts_;
  bool countsKnown_ = false;
  bool failedNow_ = false;
  bool gone_ = false;
};

}  // namespace

std::string SerialDeviceOf(const std::string& name) {
  if (name == "COM1") return kFirstPorts[0];
  if (name == "COM2") return kFirstPorts[1];
  if (!name.empty() && name.front() == '/') return name;
  return "/dev/" + name;
}

QtSerialPorts::QtSerialPorts(std::vector<std::string> extraDevices)
    : extraDevices_(std::move(extraDevices)) {}

std::vector<std::string> QtSerialPorts::OtherPortNames() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const std::string location = info.systemLocation().toStdString();
    if (std::find(std::begin(kFirstPorts), std::end(kFirstPorts), location) != std::end(kFirstPorts)) {
      continue;
    }
    names.push_back(info.portName().toStdString());
  }
  std::sort(names.begin(), names.end());
  names.insert(names.end(), extraDevices_.begin(), extraDevices_.end());
  return names;
}

std::unique_ptr<SerialPort> QtSerialPorts::Open(const std::string& name,
                                                const SerialQueueSizes& queues) {
  auto port = std::make_unique<QtSerialPort>(QString::fromStdString(SerialDeviceOf(name)), queues);
  if (!port->Open()) return nullptr;
  return port;
}

}  // namespace torva
