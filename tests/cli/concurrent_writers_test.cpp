// Many `torva` processes changing one mech file at the same moment: deletes of different designs,
// copies of new designs into it and copies over designs it holds. Whatever any of them reported as
// done must be so at the end, and every design that nobody removed is there exactly once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"

extern char** environ;

namespace torva {
namespace {

using namespace torva::testing;

const std::string kTorva = std::string(TORVA_BINARY_DIR) + "/apps/torva/torva";

// Starts torva with the arguments, its output thrown away; the process id.
pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = kTorva;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

int ExitCodeOf(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

TEST(ConcurrentWriters, EveryReportedDeleteAndSaveHoldsAndNoDesignIsLostOrDoubled) {
  constexpr int kKept = 20, kDeleted = 12, kAdded = 12, kOverwritten = 6, kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    TempFolder folder;
    const auto file = (folder / "SHARED.MEC").string();
    const auto source = (folder / "SOURCE.MEC").string();
    std::vector<MECH_INFO_STRUCT_3> stored, offered;
    for (int i = 0; i < kKept; ++i) stored.push_back(PlainRecord(Numbered("Kept ", i), 50));
    for (int i = 0; i < kDeleted; ++i) stored.push_back(PlainRecord(Numbered("Doomed ", i), 50));
    for (int i = 0; i < kOverwritten; ++i) stored.push_back(PlainRecord(Numbered("Refit ", i), 50));
    for (int i = 0; i < kAdded; ++i) offered.push_back(PlainRecord(Numbered("New ", i), 40));
    // The refits come back lighter, so the overwrite is seen in the tonnage.
    for (int i = 0; i < kOverwritten; ++i) offered.push_back(PlainRecord(Numbered("Refit ", i), 30));
    WriteBytes(file, FileOf(stored));
    WriteBytes(source, FileOf(offered));

    // Started interleaved, so deletes, appends and overwrites overlap.
    std::vector<std::pair<std::string, pid_t>> runs;
    for (int i = 0; i < std::max(kDeleted, kAdded); ++i) {
      if (i < kDeleted) runs.emplace_back(Numbered("Doomed ", i), Start({"delete", file, Numbered("Doomed ", i), "--yes"}));
      if (i < kAdded) runs.emplace_back(Numbered("New ", i), Start({"copy", source, Numbered("New ", i), file}));
      if (i < kOverwritten)
        runs.emplace_back(Numbered("Refit ", i), Start({"copy", source, Numbered("Refit ", i), file, "--yes"}));
    }
    std::map<std::string, int> exitCodes;
    for (const auto& [name, pid] : runs) {
      ASSERT_GT(pid, 0) << "could not start torva for " << name;
      exitCodes[name] = ExitCodeOf(pid);
    }

    std::map<std::string, int> count;
    std::map<std::string, int> tonnage;
    const auto bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size() % kRecordSize3, 0u) << "round " << round;
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize3) {
      const auto record = std::span(bytes).subspan(at, kRecordSize3);
      const std::string name(PeekMechName(record));
      ++count[name];
      tonnage[name] = PeekMechTonnage(record);
    }
    // A writer may give up on a busy file (exit 2) on a loaded machine; then its design must be as
    // it was. Whatever was reported done must be done.
    int done = 0;
    const auto reported = [&](const std::string& name) {
      EXPECT_TRUE(exitCodes[name] == 0 || exitCodes[name] == 2) << name << " exit " << exitCodes[name];
      done += exitCodes[name] == 0;
      return exitCodes[name] == 0;
    };
    for (int i = 0; i < kKept; ++i) EXPECT_EQ(count[Numbered("Kept ", i)], 1) << "round " << round;
    for (int i = 0; i < kDeleted; ++i) {
      const std::string name = Numbered("Doomed ", i);
      EXPECT_EQ(count[name], reported(name) ? 0 : 1) << name << ", round " << round;
    }
    for (int i = 0; i < kAdded; ++i) {
      const std::string name = Numbered("New ", i);
      EXPECT_EQ(count[name], reported(name) ? 1 : 0) << name << ", round " << round;
    }
    for (int i = 0; i < kOverwritten; ++i) {
      const std::string name = Numbered("Refit ", i);
      EXPECT_EQ(count[name], 1) << name << ", round " << round;
      EXPECT_EQ(tonnage[name], reported(name) ? 30 : 50) << name << ", round " << round;
    }
    // And nothing else is in the file: no half record, no stray copy.
    std::size_t expected = kKept + kOverwritten;
    for (int i = 0; i < kDeleted; ++i) expected += exitCodes[Numbered("Doomed ", i)] != 0;
    for (int i = 0; i < kAdded; ++i) expected += exitCodes[Numbered("New ", i)] == 0;
    EXPECT_EQ(bytes.size() / kRecordSize3, expected) << "round " << round;
    // Most of them must get their turn, or the test proves nothing.
    EXPECT_GT(done, (kDeleted + kAdded + kOverwritten) / 2) << "round " << round;
  }
}

}  // namespace
}  // namespace torva
