#pragma once
// A CUPS server of the test's own: cupsd on a socket in a fresh folder with its own configuration
// and spool, and one PDF queue (cups-pdf) whose output folder lies in that folder too. Started by
// the constructor, stopped and cleaned up by the destructor. Error() says why it could not start;
// a test then fails with that reason. cups-pdf reads its settings from a file of the queue's own
// name beside the system's CUPS configuration, which is removed again at the end.

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
  static int Run(const std::vector<std::string>& words, bool wait, pid_t* started = nullptr) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    if (started != nullptr) *started = pid;
    if (!wait) return 0;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    pdfConfig_ = std::filesystem::path("/etc/cups") / ("cups-pdf-" + queue_ + ".conf");
    std::ofstream config(pdfConfig_);
    // Label 2 puts the job's number before the title, so copies of one design keep a file each.
    config << "Out " << OutputFolder().string() << "\nAnonDirName " << OutputFolder().string()
           << "\nSpool " << root << "/pdf-spool\nLog " << root << "/log\nLabel 2\nTitlePref 1\n";
    config.close();
    if (!config) return "cannot write " + pdfConfig_.string() + " (cups-pdf reads its output folder from there)";

    if (Run({"/usr/sbin/cupsd", "-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"}, false,
            &cupsd_) != 0)
      return "cupsd could not be started";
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
             "-o", "pdftops-renderer-default=pdftocairo"},
            true) != 0)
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
    if (!pdfConfig_.empty()) std::filesystem::remove(pdfConfig_, error);
  }

  TempFolder folder_;
  std::string queue_;
  std::filesystem::path pdfConfig_;
  pid_t cupsd_ = 0;
  std::string error_;
};

}  // namespace torva::testing
