#pragma once
// A private X server with a real window manager for desktop tests: Xvfb on a display number it
// picks itself (-displayfd, so tests of several trees can run at once), Openbox on it, and the
// small X tools (xdotool, xprop) run against it. Start() says why when something cannot start;
// a test then fails with that reason. Everything it started is stopped by Stop() or the
// destructor; its files live in a fresh folder that goes with it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace torva::testing {

// What a finished tool printed and how it ended.
struct ToolResult {
  int ExitCode = -1;  // -1: it could not be started or did not end in time
  std::string Output;
};

class XSession {
 public:
  XSession() = default;
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;
  ~XSession() { Stop(); }

  // Starts Xvfb and Openbox. Empty on success, else the reason.
  std::string Start(int width = 1280, int height = 1024) {
    char pattern[] = "/tmp/torva-x-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return "no temporary folder for the X server";
    folder_ = pattern;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe for the X server's display number";
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", size,
                   "-nolisten", "tcp", "-noreset"},
                  folder_ / "xvfb.log", fds[1]);
    ::close(fds[1]);
    if (xvfb_ <= 0) {
      ::close(fds[0]);
      return "Xvfb could not be started (is the xvfb package installed?)";
    }
    const std::optional<int> number = ReadDisplayNumber(fds[0], std::chrono::seconds(15));
    ::close(fds[0]);
    if (!number) return "Xvfb did not start: " + Tail(folder_ / "xvfb.log");
    display_ = ":" + std::to_string(*number);
    ::setenv("DISPLAY", display_.c_str(), 1);

    openbox_ = Spawn({"openbox", "--sm-disable"}, folder_ / "openbox.log");
    if (openbox_ <= 0) return "Openbox could not be started (is the openbox package installed?)";
    // The window manager is ready once it names itself on the root window.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
      if (Exited(openbox_)) return "Openbox ended at once: " + Tail(folder_ / "openbox.log");
      const ToolResult check = Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
      if (check.ExitCode == 0 && check.Output.find("window id") != std::string::npos) return {};
      if (check.ExitCode == -1) return "xprop could not be run (is the x11-utils package installed?)";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "Openbox did not take over the display in time: " + Tail(folder_ / "openbox.log");
  }

  void Stop() {
    for (pid_t* pid : {&openbox_, &xvfb_}) {
      if (*pid <= 0) continue;
      ::kill(*pid, SIGTERM);
      int status = 0;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (::waitpid(*pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
          ::kill(*pid, SIGKILL);
          ::waitpid(*pid, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      *pid = 0;
    }
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
      folder_.clear();
    }
  }

  const std::string& Display() const { return display_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Runs an X tool on this display to its end (at most `limit`), with what it printed.
  ToolResult Run(const std::vector<std::string>& words,
                 std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
    const std::filesystem::path out = folder_ / ("tool-" + std::to_string(++toolRuns_) + ".out");
    const pid_t pid = Spawn(words, out);
    ToolResult result;
    if (pid <= 0) return result;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return result;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    result.Output = text.str();
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return result;
  }

  // The window the window manager says is active (_NET_ACTIVE_WINDOW), 0 when none.
  unsigned long ActiveWindow() const {
    const ToolResult r = Run({"xprop", "-root", "_NET_ACTIVE_WINDOW"});
    const auto at = r.Output.find("# 0x");
    return at == std::string::npos ? 0 : std::stoul(r.Output.substr(at + 2), nullptr, 16);
  }

  // Starts a program that runs beside the test and stops with the session (an xprop -spy).
  pid_t StartBeside(const std::vector<std::string>& words, const std::filesystem::path& output) {
    const pid_t pid = Spawn(words, output);
    if (pid > 0) beside_.push_back(pid);
    return pid;
  }
  void StopBeside() {
    for (pid_t pid : beside_) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    beside_.clear();
  }

 private:
  static pid_t Spawn(const std::vector<std::string>& words, const std::filesystem::path& output,
                     int keepOpen = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The one descriptor the child is to write to (the display number) stays open across exec.
    if (keepOpen >= 0) ::fcntl(keepOpen, F_SETFD, 0);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : 0;
  }

  static bool Exited(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
  }

  static std::optional<int> ReadDisplayNumber(int fd, std::chrono::seconds limit) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 100) <= 0) continue;
      char buffer[32];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      if (text.find('\n') != std::string::npos) break;
    }
    if (text.empty() || text.find_first_not_of("0123456789\n") != std::string::npos) return std::nullopt;
    return std::stoi(text);
  }

  static std::string Tail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    if (all.size() > 600) all = "..." + all.substr(all.size() - 600);
    return all.empty() ? "(it printed nothing)" : all;
  }

  std::filesystem::path folder_;
  std::string display_;
  pid_t xvfb_ = 0;
  pid_t openbox_ = 0;
  std::vector<pid_t> beside_;
  mutable std::atomic<int> toolRuns_ = 0;
};

}  // namespace torva::testing
