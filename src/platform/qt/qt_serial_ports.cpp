#include "platform/qt/qt_serial_ports.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEventLoop>
#include <QObject>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if __has_include(<linux/serial.h>)
#include <linux/serial.h>
#endif

namespace torva {
namespace {

// The devices "COM1" and "COM2" stand for unless the environment names others.
constexpr const char* kFirstPortNames[] = {"COM1", "COM2"};
constexpr const char* kFirstPortVariables[] = {"TORVA_COM1", "TORVA_COM2"};
constexpr const char* kFirstPortDevices[] = {"/dev/ttyS0", "/dev/ttyS1"};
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
    QObject::connect(&watch_, &QTimer::timeout, this, [this] { Watch(); });
    QObject::connect(&port_, &QSerialPort::readyRead, this, [this] { TakeArrivals(); });
  }
  ~QtSerialPort() override { Close(); }

  // QSerialPort's error when the port does not open, else NoError.
  QSerialPort::SerialPortError Open() {
    if (!port_.open(QIODevice::ReadWrite)) return port_.error();
    // From now on errors go into the error word (connected only now: the error of a failed open
    // is the answer to Open).
    QObject::connect(&port_, &QSerialPort::errorOccurred, this,
                     [this](QSerialPort::SerialPortError error) { NoteError(error); });
    // What arrived before is not an answer to anything of ours.
    port_.clear(QSerialPort::Input);
    port_.readAll();
    port_.clearError();
    error_ = 0;
    countsKnown_ = ReadLineErrorCounts(static_cast<int>(port_.handle()), counts_);
    watch_.start(kWatchMilliseconds);
    return QSerialPort::NoError;
  }
  QString OpenErrorText() const { return port_.errorString(); }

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
    receiveHandler_ = nullptr;
    if (port_.isOpen()) port_.close();
  }

  void SetReceiveHandler(std::function<void(std::string_view)> handler) override {
    receiveHandler_ = std::move(handler);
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

  // Handed over from a turn of the event loop of its own, so a handler that shows a message box
  // never runs inside QSerialPort's own notification.
  void TakeArrivals() {
    const QByteArray bytes = port_.readAll();
    if (bytes.isEmpty()) return;
    QTimer::singleShot(0, this, [this, bytes] {
      if (receiveHandler_) receiveHandler_(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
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
  std::function<void(std::string_view)> receiveHandler_;
  std::uint16_t error_ = 0;
  LineErrorCounts counts_;
  bool countsKnown_ = false;
  bool failedNow_ = false;
  bool gone_ = false;
};

// Cancelled by dropping the handle: the call still comes, and finds nothing to do.
class QtSerialTimer : public SerialTimer {
 public:
  QtSerialTimer() : alive_(std::make_shared<bool>(true)) {}
  ~QtSerialTimer() override { *alive_ = false; }
  std::shared_ptr<bool> Alive() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// Why the device did not open, from Qt's error and what the file system says about it. Qt
// reports a port another program holds (its lock file, or an exclusive open) as a permission
// error too; the device's own access rights tell the two apart.
SerialOpenFailure FailureOf(QSerialPort::SerialPortError error, const std::string& device) {
  struct stat info {};
  if (error == QSerialPort::DeviceNotFoundError || ::stat(device.c_str(), &info) != 0) {
    return SerialOpenFailure::NoSuchDevice;
  }
  if (error == QSerialPort::PermissionError) {
    if (::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
      return SerialOpenFailure::PermissionDenied;
    }
    return SerialOpenFailure::InUse;
  }
  if (error == QSerialPort::OpenError) return SerialOpenFailure::InUse;
  // A serial device without a port behind it (a ttyS of a machine without that UART) does not
  // open with an input/output error.
  if (error == QSerialPort::ResourceError && S_ISCHR(info.st_mode)) return SerialOpenFailure::NoSuchDevice;
  return SerialOpenFailure::Other;
}

}  // namespace

std::string SerialDeviceOf(const std::string& name) {
  for (std::size_t i = 0; i < std::size(kFirstPortNames); ++i) {
    if (name != kFirstPortNames[i]) continue;
    const char* named = std::getenv(kFirstPortVariables[i]);
    return named != nullptr && *named != '\0' ? named : kFirstPortDevices[i];
  }
  if (!name.empty() && name.front() == '/') return name;
  return "/dev/" + name;
}

QtSerialPorts::QtSerialPorts(std::vector<std::string> extraDevices)
    : extraDevices_(std::move(extraDevices)), context_(std::make_unique<QObject>()) {}

QtSerialPorts::~QtSerialPorts() = default;

std::vector<std::string> QtSerialPorts::OtherPortNames() {
  const std::string first[] = {SerialDeviceOf("COM1"), SerialDeviceOf("COM2")};
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const std::string location = info.systemLocation().toStdString();
    if (std::find(std::begin(first), std::end(first), location) != std::end(first)) continue;
    names.push_back(info.portName().toStdString());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& device : extraDevices_) {
    if (std::find(std::begin(first), std::end(first), device) == std::end(first)) names.push_back(device);
  }
  return names;
}

SerialOpened QtSerialPorts::Open(const std::string& name, const SerialQueueSizes& queues) {
  SerialOpened opened{.Device = SerialDeviceOf(name)};
  auto port = std::make_unique<QtSerialPort>(QString::fromStdString(opened.Device), queues);
  const QSerialPort::SerialPortError error = port->Open();
  if (error == QSerialPort::NoError) {
    opened.Port = std::move(port);
    return opened;
  }
  opened.Failure = FailureOf(error, opened.Device);
  opened.Detail = port->OpenErrorText().toStdString();
  return opened;
}

std::unique_ptr<SerialTimer> QtSerialPorts::After(std::chrono::milliseconds delay,
                                                  std::function<void()> due) {
  auto timer = std::make_unique<QtSerialTimer>();
  QTimer::singleShot(delay, Qt::PreciseTimer, context_.get(),
                     [alive = timer->Alive(), due = std::move(due)] {
                       if (*alive) due();
                     });
  return timer;
}

void QtSerialPorts::ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  if (done()) return;
  // The program's event loop has ended; a loop of its own serves the ports' signals and timers.
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() >= limit.count()) loop.quit();
  });
  look.start(10);
  loop.exec();
}

}  // namespace torva
