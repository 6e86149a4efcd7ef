// Files armed for removal go when a signal stops the program, whenever the signal comes: also
// while another thread is just making its file, and in a child that reset its signals after its
// parent armed files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_folder.h"
#include "os/signal_cleanup.h"

namespace torva {
namespace {

using namespace torva::testing;
namespace fs = std::filesystem;

// Makes, closes and removes armed files on four threads until it is stopped.
[[noreturn]] void MakeFilesForEver(const fs::path& folder, int ready) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
  std::vector<std::thread> threads;
  std::atomic<int> started{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const fs::path file = folder / (".T" + std::to_string(t) + ".tmp");
      for (long round = 0;; ++round) {
        int fd = -1;
        auto cleanup = SignalCleanup::CreateArmed(file, O_WRONLY | O_CLOEXEC, 0600, fd);
        if (round == 0 && started.fetch_add(1) == 3) (void)!::write(ready, "x", 1);
        if (fd < 0) continue;
        ::close(fd);
        ::unlink(file.c_str());
      }
    });
  }
  for (;;) ::pause();
}

TEST(SignalCleanup, NoFileOutlivesASignalThatComesWhileFilesAreBeingMade) {
  for (int run = 0; run < 40; ++run) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      MakeFilesForEver(folder.path(), ready[1]);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(200 + 137 * run));
    ::kill(child, run % 2 == 0 ? SIGTERM : SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << run;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{}) << "run " << run;
  }
}

}  // namespace
}  // namespace torva
