#pragma once
// A CUPS server of the test's own: cupsd on a socket in a fresh folder with its own configuration
// and spool, and one PDF queue (cups-pdf) of a name of its own whose output folder lies in that
// folder too. Started by the constructor, stopped and cleaned up by the destructor; cupsd also ends
// when the process that started it dies. Error() says why it could not start; a test then fails
// with that reason.
//
// cups-pdf reads its settings only from /etc/cups (cups-pdf-QUEUE.conf). cupsd therefore runs in a
// mount namespace of its own in which a folder of the test's stands in for /etc/cups, so nothing of
// the system's configuration is read or written. Where no namespace can be made (a container
// without the right to mount), the settings file of the queue's unique name goes into the real
// /etc/cups, and is removed again at the end, or by a later run when the run that wrote it died.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

extern char** environ;

namespace torva::testing {

class PrivateCups {
 public:
  PrivateCups() { error_ = Start(); }
  ~PrivateCups() { Stop(); }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Empty when the server runs with its queue.
  const std::string& Error() const { return error_; }
  // What CUPS_SERVER names the server by, and the PDF queue.
  std::string Server() const { return (folder_ / "cups.sock").string(); }
  const std::string& Queue() const { return queue_; }
  std::filesystem::path OutputFolder() const { return folder_ / "out"; }
  // Where cups-pdf's settings of the queue were written, and whether that is the system's folder.
  const std::filesystem::path& PdfSettingsFile() const { return pdfConfig_; }
  bool InSystemFolder() const { return pdfConfigInSystem_; }
  pid_t ServerProcess() const { return cupsd_; }
  std::string Log() const {
    std::ifstream in(folder_ / "log" / "error_log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
  }

  // The PDF files the queue has written, once `count` of them are there and whole; fewer when
  // they do not come within the time given.
  std::vector<std::filesystem::path> WaitForPdfs(std::size_t count, std::chrono::seconds patience) const {
    const auto until = std::chrono::steady_clock::now() + patience;
    std::vector<std::filesystem::path> found;
    while (std::chrono::steady_clock::now() < until) {
      found.clear();
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(OutputFolder(), error))
        if (entry.path().extension() == ".pdf") found.push_back(entry.path());
      if (found.size() >= count && JobsDone()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  // Runs a program to its end; its exit code, or -1.
  static int Run(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static constexpr const char* kSystemFolder = "/etc/cups";
  static constexpr const char* kSettingsMark = "# private CUPS server of test process ";

  static bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
  }

  enum class Started { Yes, NoNamespace, No };

  // Starts cupsd, to end when this process ends. With etcCups, in a mount namespace of its own in
  // which that folder is /etc/cups. why says why it did not start.
  Started StartServer(const std::vector<std::string>& words, const std::filesystem::path& etcCups, std::string& why) {
    why.clear();
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const std::string source = etcCups.string();
    // The child reports a failure before exec through the pipe; exec closes it, which says "started".
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
      why = "no pipe to start cupsd";
      return Started::No;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(report[0]);
      ::close(report[1]);
      why = "cupsd could not be started (fork)";
      return Started::No;
    }
    if (pid == 0) {
      // Only system calls from here to exec: the parent may have threads.
      int step = 0;
      auto fail = [&](int which) {
        const int codes[2] = {which, errno};
        (void)!::write(report[1], codes, sizeof codes);
        ::_exit(127);
      };
      if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) fail(step);
      if (!source.empty()) {
        step = 1;
        if (::unshare(CLONE_NEWNS) != 0) fail(step);
        // Private, so that the stand-in does not reach the system's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) fail(step);
        if (::mount(source.c_str(), kSystemFolder, nullptr, MS_BIND, nullptr) != 0) fail(step);
      }
      step = 2;
      ::execv(argv[0], argv.data());
      fail(step);
    }
    ::close(report[1]);
    int codes[2] = {0, 0};
    const ssize_t got = ::read(report[0], codes, sizeof codes);
    ::close(report[0]);
    if (got <= 0) {
      cupsd_ = pid;
      return Started::Yes;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    static constexpr const char* kSteps[] = {"tying it to this process", "a mount namespace of its own",
                                             "running /usr/sbin/cupsd"};
    const int step = codes[0] < 0 || codes[0] > 2 ? 2 : codes[0];
    why = std::string("cupsd could not be started: ") + kSteps[step] + " failed (" + std::strerror(codes[1]) + ")";
    return step == 1 ? Started::NoNamespace : Started::No;
  }

  // Settings files in the system's folder left by runs that died before they could remove them.
  static void RemoveStaleSystemSettings() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSystemFolder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("cups-pdf-torva", 0) != 0) continue;
      std::ifstream in(entry.path());
      std::string first;
      std::getline(in, first);
      const std::string mark = kSettingsMark;
      if (first.rfind(mark, 0) != 0) continue;
      const pid_t writer = static_cast<pid_t>(std::atol(first.c_str() + mark.size()));
      if (writer > 0 && (::kill(writer, 0) == 0 || errno != ESRCH)) continue;  // still running
      std::filesystem::remove(entry.path(), error);
    }
  }

  bool JobsDone() const {
    const std::string command = "/usr/bin/lpstat -h '" + Server() + "' -o " + queue_ + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[256];
    bool any = false;
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) any = true;
    ::pclose(pipe);
    return !any;
  }

  std::string Start() {
    if (::geteuid() != 0) return "cupsd and its PDF backend need root here (run the tests as root, as CI does)";
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf"})
      if (!std::filesystem::exists(tool)) return std::string(tool) + " is missing: bash scripts/install-deps.sh installs it";
    const std::filesystem::path ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
    if (!std::filesystem::exists(ppd)) return ppd.string() + " is missing (package printer-driver-cups-pdf)";

    std::error_code error;
    // The filters run as lp: the folder must be open to them, its temporary folder writable.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms(0755), error);
    for (const char* sub : {"etc", "spool", "cache", "state", "tmp", "log", "out"})
      std::filesystem::create_directories(folder_ / sub, error);
    std::filesystem::permissions(folder_ / "tmp", std::filesystem::perms(01777), error);
    queue_ = "torva" + folder_.path().filename().string().substr(std::string("torva-test-").size());
    const std::string root = folder_.path().string();
    std::ofstream(folder_ / "etc" / "cups-files.conf")
        << "ServerRoot " << root << "/etc\nRequestRoot " << root << "/spool\nCacheDir " << root
        << "/cache\nStateDir " << root << "/state\nTempDir " << root << "/tmp\nServerBin /usr/lib/cups\n"
        << "DataDir /usr/share/cups\nErrorLog " << root << "/log/error_log\nAccessLog " << root
        << "/log/access_log\nPageLog " << root << "/log/page_log\nPrintcap " << root
        << "/printcap\nUser lp\nGroup lp\nSystemGroup root\nFileDevice No\nSandboxing Relaxed\n";
    std::ofstream(folder_ / "etc" / "cupsd.conf")
        << "Listen " << Server() << "\nLogLevel info\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n";
    // Label 2 puts the job's number before the title, so copies of one design keep a file each.
    std::ostringstream pdfSettings;
    pdfSettings << kSettingsMark << ::getpid() << "\nOut " << OutputFolder().string() << "\nAnonDirName "
                << OutputFolder().string() << "\nSpool " << root << "/pdf-spool\nLog " << root
                << "/log\nLabel 2\nTitlePref 1\n";
    const std::string settingsName = "cups-pdf-" + queue_ + ".conf";
    std::filesystem::create_directories(folder_ / "etc-cups", error);
    if (!WriteFile(folder_ / "etc-cups" / settingsName, pdfSettings.str()))
      return "cannot write the PDF queue's settings in " + root;

    const std::vector<std::string> cupsd = {"/usr/sbin/cupsd", "-f", "-c", root + "/etc/cupsd.conf", "-s",
                                            root + "/etc/cups-files.conf"};
    pdfConfig_ = folder_ / "etc-cups" / settingsName;
    std::string why;
    if (StartServer(cupsd, folder_ / "etc-cups", why) == Started::NoNamespace) {
      // No namespace here: the settings go beside the system's, under the queue's own name.
      RemoveStaleSystemSettings();
      pdfConfig_ = std::filesystem::path(kSystemFolder) / settingsName;
      pdfConfigInSystem_ = true;
      if (!WriteFile(pdfConfig_, pdfSettings.str()))
        return "cannot write " + pdfConfig_.string() + " (cups-pdf reads its output folder from there; " + why + ")";
      StartServer(cupsd, {}, why);
    }
    if (!why.empty()) return why;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(Server()) && std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(cupsd_, &status, WNOHANG) == cupsd_) {
        cupsd_ = 0;
        return "cupsd ended at once: " + Log();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!std::filesystem::exists(Server())) return "cupsd did not open its socket within 10 s: " + Log();
    // pdftocairo keeps the text of the PDF-to-PostScript step readable.
    if (Run({"/usr/sbin/lpadmin", "-h", Server(), "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", ppd.string(),
             "-o", "pdftops-renderer-default=pdftocairo"}) != 0)
      return "lpadmin could not add the PDF queue: " + Log();
    return {};
  }

  void Stop() {
    if (cupsd_ > 0) {
      ::kill(cupsd_, SIGTERM);
      int status = 0;
      ::waitpid(cupsd_, &status, 0);
      cupsd_ = 0;
    }
    std::error_code error;
    if (pdfConfigInSystem_) std::filesystem::remove(pdfConfig_, error);
  }

  TempFolder folder_;
  std::string queue_;
  std::filesystem::path pdfConfig_;
  bool pdfConfigInSystem_ = false;
  pid_t cupsd_ = 0;
  std::string error_;
};

}  // namespace torva::testing
