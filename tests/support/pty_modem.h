#pragma once
// A small Hayes-style modem on the far side of a pseudo-terminal, for tests of the modem link on
// real ports: the program opens Path() as its serial port; the modem runs on a thread of its own,
// keeps every byte it receives with the time it came, and answers as a modem with its echo off
// and word results does:
//   - a command ends with a carriage return; a lone line feed ends nothing;
//   - ATH1 and ATH0 answer OK (or nothing at all, when told to be silent);
//   - a dial (ATDT, ATDP) answers what the test chose: CONNECT 2400 (the modem is then online),
//     BUSY, or nothing (the dial stays pending; any byte that comes then ends it);
//   - online, the modem leaves for command mode only on "+++" with a guard time of silence
//     (1 s) before and after it, and then answers OK; anything else is data for the far end.
// The test also holds the terminal's own end open, so a close by the program is no hang-up.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace torva::testing {

class PtyModem {
 public:
  using Clock = std::chrono::steady_clock;
  enum class DialAnswer { Connect, Busy, Silence };
  static constexpr std::chrono::milliseconds kGuardTime{1000};

  struct Arrival {
    char Byte;
    Clock::time_point At;
  };

  PtyModem() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
      failure_ = std::string("openpty failed: ") + std::strerror(errno);
      return;
    }
    path_ = name;
    // Raw from the start: a program that closes the port puts back the settings it found, and a
    // terminal that echoes would send the modem's own answers back to it.
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { Serve(); });
  }
  ~PtyModem() { Unplug(); }
  PtyModem(const PtyModem&) = delete;
  PtyModem& operator=(const PtyModem&) = delete;

  const std::string& Failure() const { return failure_; }
  const std::string& Path() const { return path_; }
  int Slave() const { return slave_; }

  void SetDialAnswer(DialAnswer answer) { dialAnswer_ = answer; }
  // A modem that answers nothing at all (none is there).
  void SetSilent(bool silent) { silent_ = silent; }

  // Everything received so far.
  std::string Received() const {
    std::lock_guard lock(mutex_);
    std::string bytes;
    for (const Arrival& a : arrivals_) bytes += a.Byte;
    return bytes;
  }
  std::vector<Arrival> Arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }
  void ClearReceived() {
    std::lock_guard lock(mutex_);
    arrivals_.clear();
  }
  bool OffHook() const { return offHook_; }
  bool Online() const { return online_; }
  // Commands taken, in order, without their carriage return ("ATH1", "ATDT5551234").
  std::vector<std::string> Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }

  // The silence before the first "+" of the last "+++" received and after its last "+" (until the
  // next byte, or until now when none came).
  struct Guards {
    std::chrono::milliseconds Before{0};
    std::chrono::milliseconds After{0};
  };
  std::optional<Guards> LastEscapeGuards() const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = arrivals_.size(); i >= 3; --i) {
      const std::size_t first = i - 3;
      if (arrivals_[first].Byte != '+' || arrivals_[first + 1].Byte != '+' || arrivals_[first + 2].Byte != '+')
        continue;
      if (first > 0 && arrivals_[first - 1].Byte == '+') continue;
      Guards guards;
      const Clock::time_point before = first > 0 ? arrivals_[first - 1].At : Clock::time_point{};
      guards.Before = Millis(arrivals_[first].At - before);
      const Clock::time_point after = i < arrivals_.size() ? arrivals_[i].At : Clock::now();
      guards.After = Millis(after - arrivals_[first + 2].At);
      return guards;
    }
    return std::nullopt;
  }

  // The modem goes away: both ends are closed, and the program's end hangs up.
  void Unplug() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
  }

 private:
  static std::chrono::milliseconds Millis(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d);
  }

  void Reply(const std::string& result) {
    const std::string bytes = "\r\n" + result + "\r\n";
    [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }

  void Serve() {
    while (!stop_) {
      pollfd watched{master_, POLLIN, 0};
      const int ready = ::poll(&watched, 1, 10);
      const Clock::time_point now = Clock::now();
      if (online_ && pluses_ == 3 && now - escapeAt_ >= kGuardTime) {
        // The guard time after the escape has passed in silence.
        online_ = false;
        pluses_ = 0;
        if (!silent_) Reply("OK");
      }
      if (ready <= 0 || (watched.revents & POLLIN) == 0) continue;
      char buffer[256];
      const ssize_t count = ::read(master_, buffer, sizeof buffer);
      for (ssize_t k = 0; k < count; ++k) {
        // Taken and kept under one lock: a test that sees the byte sees what it did, and a test
        // that saw the answer it gave (a CONNECT) sees the byte too.
        std::lock_guard lock(mutex_);
        Take(buffer[k], now);
        arrivals_.push_back({buffer[k], now});
      }
    }
  }

  void Take(char c, Clock::time_point now) {
    const bool silenceBefore = lastByte_ == Clock::time_point{} || now - lastByte_ >= kGuardTime;
    lastByte_ = now;
    if (online_) {
      if (c == '+' && (pluses_ > 0 || silenceBefore) && pluses_ < 3) {
        if (++pluses_ == 3) escapeAt_ = now;
      } else {
        pluses_ = 0;  // data for the far end
      }
      return;
    }
    if (dialPending_) {
      // Any byte ends a dial that waits for its carrier.
      dialPending_ = false;
      offHook_ = false;
      if (!silent_) Reply("NO CARRIER");
      return;
    }
    if (c != '\r') {
      if (c != '\n') line_ += c;
      return;
    }
    const std::string command = std::move(line_);
    line_.clear();
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(command);
    }
    dialPending_ = Carry(command);
  }

  // Carries out one command; true when a dial now waits for its carrier.
  bool Carry(const std::string& command) {
    if (silent_ || command.size() < 2 || command.compare(0, 2, "AT") != 0) return false;
    const std::string rest = command.substr(2);
    if (rest == "H1") {
      offHook_ = true;
      Reply("OK");
    } else if (rest == "H0" || rest == "H") {
      offHook_ = false;
      Reply("OK");
    } else if (rest.compare(0, 2, "DT") == 0 || rest.compare(0, 2, "DP") == 0) {
      offHook_ = true;
      switch (dialAnswer_.load()) {
        case DialAnswer::Connect:
          online_ = true;
          Reply("CONNECT 2400");
          return false;
        case DialAnswer::Busy:
          offHook_ = false;
          Reply("BUSY");
          return false;
        case DialAnswer::Silence:
          return true;
      }
    } else {
      Reply("ERROR");
    }
    return false;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::string failure_;
  std::thread thread_;
  std::atomic<bool> stop_ = false;
  std::atomic<DialAnswer> dialAnswer_ = DialAnswer::Connect;
  std::atomic<bool> silent_ = false;
  std::atomic<bool> offHook_ = false;
  std::atomic<bool> online_ = false;
  mutable std::recursive_mutex mutex_;  // Take also keeps the commands under it
  std::vector<Arrival> arrivals_;
  std::vector<std::string> commands_;
  // The modem thread's own.
  std::string line_;
  bool dialPending_ = false;
  int pluses_ = 0;                // of an escape being received
  Clock::time_point lastByte_{};  // of anything received
  Clock::time_point escapeAt_{};  // the third "+"
};

}  // namespace torva::testing
