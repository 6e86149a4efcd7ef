// Replacing a file through a temporary file beside it: what the new file keeps of the old one,
// which files are not replaced at all, that no temporary file outlives its process, whether the
// process is stopped by a signal or killed outright, and what reaches the disk when.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/temp_folder.h"
#include "files/file_errors.h"
#include "files/replacement_batch.h"
#include "files/replacement_file.h"
#include "os/system_calls.h"
#include "os/temporary_files.h"
#include "system_call_faults.h"

namespace torva {
namespace {

using namespace torva::testing;
namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld{'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew{'n', 'e', 'w'};

std::error_code Replace(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  auto replacement = ReplacementFile::Create(target, error);
  if (!replacement) return error;
  replacement->Write(bytes.data(), bytes.size());
  return replacement->Commit();
}

// A replacement of the folder's MECHS.MEC, made to hold kOld first; nothing when it cannot be made.
std::unique_ptr<ReplacementFile> ReplacingOldMechs(const TempFolder& folder) {
  WriteBytes(folder / "MECHS.MEC", kOld);
  std::error_code error;
  auto file = ReplacementFile::Create(folder / "MECHS.MEC", error);
  EXPECT_TRUE(file) << error.message();
  return file;
}

// The hidden temporary files beside `name` in the folder.
std::vector<std::string> TemporariesOf(const TempFolder& folder, const std::string& name) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with("." + name + ".")) found.push_back(file);
  }
  return found;
}

// A child process that starts a replacement of target, says so through a pipe, and then waits
// for its end: `leave` ends it without a word (as a killed process ends), else it waits to be
// stopped by a signal.
pid_t StartReplacingChild(const fs::path& target, bool leave) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    // A shell's background job starts with SIGINT ignored; the child takes the usual way.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    std::error_code error;
    auto replacement = ReplacementFile::Create(target, error);
    if (!replacement) ::_exit(1);
    replacement->Write(kNew.data(), kNew.size());
    (void)!::write(ready[1], "x", 1);
    if (leave) ::_exit(0);  // no destructor runs: the temporary file stays, as after a SIGKILL
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  const bool started = pid > 0 && ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  return started ? pid : -1;
}

// Waits for the child; one that is still there after five seconds is killed and counts as a failure.
bool EndsWithin5s(pid_t child, int& status) {
  for (int i = 0; i < 500; ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    ::usleep(10000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

TEST(ReplacementFile, ASignalThatStopsTheProgramTakesItsTemporaryFileAlong) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    TempFolder folder;
    const auto target = folder / "MECHS.MEC";
    WriteBytes(target, kOld);
    const pid_t child = StartReplacingChild(target, false);
    ASSERT_GT(child, 0);
    EXPECT_EQ(TemporariesOf(folder, "MECHS.MEC").size(), 1u);
    ::kill(child, signal);
    int status = 0;
    ASSERT_TRUE(EndsWithin5s(child, status)) << "the child did not stop on signal " << signal;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "stopped by the signal " << signal;
    EXPECT_EQ(TemporariesOf(folder, "MECHS.MEC"), std::vector<std::string>{}) << signal;
    EXPECT_EQ(ReadBytes(target), kOld);
  }
}

// Stops a child that is still at work when the test ends, however it ends.
struct StopAtEnd {
  pid_t child;
  ~StopAtEnd() {
    if (child <= 0) return;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
};

TEST(ReplacementFile, TheNextReplacementRemovesWhatAnEndedProcessLeftButNotWhatARunningOneHolds) {
  TempFolder folder;
  const auto target = folder / "MECHS.MEC";
  WriteBytes(target, kOld);
  const StopAtEnd running{StartReplacingChild(target, false)};
  ASSERT_GT(running.child, 0);
  const auto held = TemporariesOf(folder, "MECHS.MEC");
  ASSERT_EQ(held.size(), 1u);
  const pid_t ended = StartReplacingChild(target, true);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  ASSERT_EQ(TemporariesOf(folder, "MECHS.MEC").size(), 2u);
  // A temporary file of another file is not this replacement's to take.
  WriteBytes(folder / "OTHER.MEC", kOld);
  const pid_t otherEnded = StartReplacingChild(folder / "OTHER.MEC", true);
  ASSERT_GT(otherEnded, 0);
  ::waitpid(otherEnded, nullptr, 0);

  EXPECT_FALSE(Replace(target, kNew));
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(TemporariesOf(folder, "MECHS.MEC"), held);
  EXPECT_EQ(TemporariesOf(folder, "OTHER.MEC").size(), 1u);
}

TEST(ReplacementFile, TheNewFileKeepsOwnerGroupAndPermissions) {
  TempFolder folder;
  const auto target = folder / "MECHS.MEC";
  WriteBytes(target, kOld);
  // Root can give the file to anyone; others keep it their own.
  const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 8765 : ::getegid();
  ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  EXPECT_FALSE(Replace(target, kNew));
  struct stat st{};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ReplacementFile, AFileWithoutWritePermissionOrWithOtherNamesIsNotReplaced) {
  TempFolder folder;
  const auto readOnly = folder / "RO.MEC";
  WriteBytes(readOnly, kOld);
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);  // root may write it, but it was protected
  EXPECT_EQ(Replace(readOnly, kNew), FileError::ReadOnly);
  EXPECT_EQ(ReadBytes(readOnly), kOld);

  const auto linked = folder / "LINKED.MEC";
  WriteBytes(linked, kOld);
  fs::create_hard_link(linked, folder / "SECOND.MEC");
  EXPECT_EQ(Replace(linked, kNew), FileError::HardLinked);
  EXPECT_EQ(ReadBytes(folder / "SECOND.MEC"), kOld);
  EXPECT_EQ(fs::hard_link_count(linked), 2u);
  EXPECT_EQ(TemporariesOf(folder, "LINKED.MEC"), std::vector<std::string>{});
}

TEST(ReplacementBatch, ABatchSweepsTheAbandonedTemporariesOfEveryFileInItsFolderAtOnce) {
  TempFolder folder;
  for (const char* name : {"Kestrel.pdf", "Gr\xC3\xA4" "fin v.2.pdf"}) {
    WriteBytes(folder / name, kOld);
    const pid_t ended = StartReplacingChild(folder / name, true);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    ASSERT_EQ(TemporariesOf(folder, name).size(), 1u) << name;
  }
  WriteBytes(folder / ".notes.txt", kOld);  // a hidden file of the user's, not ours
  std::error_code error;
  ReplacementBatch first(folder.path());
  auto running = first.Create(folder / "Kestrel.pdf", error);
  ASSERT_TRUE(running) << error.message();
  ReplacementBatch second(folder.path());
  // The replacement of this running process stays; what ended processes left goes.
  EXPECT_EQ(TemporariesOf(folder, "Kestrel.pdf"), std::vector<std::string>{running->TemporaryPath().filename().string()});
  EXPECT_EQ(TemporariesOf(folder, "Gr\xC3\xA4" "fin v.2.pdf").size(), 0u);
  EXPECT_TRUE(fs::exists(folder / ".notes.txt"));
  running->Write(kNew.data(), kNew.size());
  EXPECT_FALSE(running->Commit());
  EXPECT_FALSE(first.Finish());
  EXPECT_EQ(ReadBytes(folder / "Kestrel.pdf"), kNew);
}

// Counts the flushes of files, of folders and of whole file systems while it lives.
class FlushCounter {
 public:
  FlushCounter() {
    files_ = folders_ = systems_ = 0;
    Sys().Syncfs = [](int fd) {
      ++systems_;
      return RealSystemCalls().Syncfs(fd);
    };
    Sys().Fsync = [](int fd) {
      struct stat st{};
      ++(RealSystemCalls().Fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? folders_ : files_);
      return RealSystemCalls().Fsync(fd);
    };
  }
  ~FlushCounter() { Sys() = RealSystemCalls(); }
  int Files() const { return files_; }
  int Folders() const { return folders_; }
  int FileSystems() const { return systems_; }

 private:
  static inline int files_ = 0;
  static inline int folders_ = 0;
  static inline int systems_ = 0;
};

// A single replacement syncs its file and its folder. A batch syncs the file system once for each
// group of files, puts each file in its place only after that, and flushes its folder once; a
// second run over the same files reuses the first run's old files and leaves nothing behind.
TEST(ReplacementFile, EveryFileReachesTheDiskBeforeItsRenameAndABatchSyncsOnceForAGroup) {
  TempFolder folder;
  WriteBytes(folder / "Kestrel.pdf", kOld);
  {
    FlushCounter flushes;
    ASSERT_FALSE(Replace(folder / "Kestrel.pdf", kNew));
    EXPECT_EQ(flushes.Files(), 1);
    EXPECT_EQ(flushes.Folders(), 1);
  }
  constexpr std::size_t kFiles = 2 * ReplacementBatch::kGroup + 3;
  for (int run = 0; run < 2; ++run) {
    const std::vector<std::uint8_t> content(100 + run, static_cast<std::uint8_t>('a' + run));
    FlushCounter flushes;
    ReplacementBatch batch(folder.path());
    for (std::size_t i = 0; i < kFiles; ++i) {
      const fs::path target = folder / ("Sheet " + std::to_string(i) + ".pdf");
      std::error_code error;
      auto replacement = batch.Create(target, error);
      ASSERT_TRUE(replacement) << error.message();
      replacement->Write(content.data(), content.size());
      EXPECT_FALSE(replacement->Commit()) << i;
      // Nothing takes its target's place before it is on the disk with its group.
      if (i % ReplacementBatch::kGroup != ReplacementBatch::kGroup - 1) {
        EXPECT_NE(fs::exists(target) ? ReadBytes(target) : std::vector<std::uint8_t>{}, content) << i;
      }
    }
    EXPECT_EQ(flushes.FileSystems(), 2) << run;
    EXPECT_FALSE(batch.Finish());
    EXPECT_EQ(flushes.FileSystems(), 3) << run;
    EXPECT_EQ(flushes.Files(), 0) << run;
    EXPECT_EQ(flushes.Folders(), 1) << run;
    for (std::size_t i = 0; i < kFiles; ++i)
      EXPECT_EQ(ReadBytes(folder / ("Sheet " + std::to_string(i) + ".pdf")), content) << i << " run " << run;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(kFiles + 1));
  }
}

TEST(ReplacementBatch, OverwritingLastRunsFilesGivesEachItsOwnContentAndPermissionsAndLeavesNothingBehind) {
  TempFolder folder;
  // Old files longer and shorter than their new content, each with permissions of its own.
  struct Case {
    const char* Name;
    std::vector<std::uint8_t> Old, New;
    fs::perms Mode;
  };
  const std::vector<Case> cases{
      {"Kestrel.txt", std::vector<std::uint8_t>(9000, 'k'), kNew, fs::perms(0640)},
      {"Osprey.txt", kOld, std::vector<std::uint8_t>(70000, 'o'), fs::perms(0604)},
      {"Wyvern.txt", std::vector<std::uint8_t>(70000, 'w'), kOld, fs::perms(0600)},
      {"Gr\xC3\xA4" "fin.txt", kNew, std::vector<std::uint8_t>(5000, 'g'), fs::perms(0644)},
  };
  for (const Case& c : cases) {
    WriteBytes(folder / c.Name, c.Old);
    fs::permissions(folder / c.Name, c.Mode);
  }
  for (int run = 0; run < 2; ++run) {
    ReplacementBatch batch(folder.path());
    for (const Case& c : cases) {
      std::error_code error;
      auto file = batch.Create(folder / c.Name, error);
      ASSERT_TRUE(file) << error.message();
      file->Write(c.New.data(), c.New.size());
      EXPECT_FALSE(file->Commit()) << c.Name;
    }
    EXPECT_FALSE(batch.Finish());
    for (const Case& c : cases) {
      EXPECT_EQ(ReadBytes(folder / c.Name), c.New) << c.Name << " run " << run;
      EXPECT_EQ(fs::status(folder / c.Name).permissions(), c.Mode) << c.Name;
      EXPECT_EQ(TemporariesOf(folder, c.Name), std::vector<std::string>{}) << c.Name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(cases.size()));
  }
}

TEST(ReplacementBatch, AFileStillOpenElsewhereKeepsItsOldContent) {
  TempFolder folder;
  const std::vector<std::uint8_t> last(20000, 'l');
  for (const char* name : {"Kestrel.pdf", "Osprey.pdf", "Wyvern.pdf"}) WriteBytes(folder / name, last);
  // A viewer still shows last run's Kestrel.
  const int viewer = ::open((folder / "Kestrel.pdf").c_str(), O_RDONLY);
  ASSERT_GE(viewer, 0);
  ReplacementBatch batch(folder.path());
  for (const char* name : {"Kestrel.pdf", "Osprey.pdf", "Wyvern.pdf"}) {
    std::error_code error;
    auto file = batch.Create(folder / name, error);
    ASSERT_TRUE(file) << error.message();
    file->Write(kNew.data(), kNew.size());
    EXPECT_FALSE(file->Commit()) << name;
  }
  EXPECT_FALSE(batch.Finish());
  std::vector<std::uint8_t> seen(last.size() + 1);
  EXPECT_EQ(::pread(viewer, seen.data(), seen.size(), 0), static_cast<ssize_t>(last.size()));
  seen.resize(last.size());
  EXPECT_EQ(seen, last);
  ::close(viewer);
  for (const char* name : {"Kestrel.pdf", "Osprey.pdf", "Wyvern.pdf"}) EXPECT_EQ(ReadBytes(folder / name), kNew) << name;
}

// A large file is synced behind its writing; a sync there that failed fails the commit, though
// the commit's own sync then finds nothing wrong.
TEST(ReplacementFile, AFailedSyncBehindTheWritingFailsTheCommit) {
  TempFolder folder;
  auto file = ReplacingOldMechs(folder);
  ASSERT_TRUE(file);
  SystemCallFaults faults;
  faults.FailFirstFileFsync();
  const std::vector<std::uint8_t> large(10 << 20, 'a');
  file->Write(large.data(), large.size());
  EXPECT_EQ(file->Commit(), std::error_code(EIO, std::generic_category()));
  EXPECT_GE(faults.FsyncCalls(), 1);
  EXPECT_EQ(ReadBytes(folder / "MECHS.MEC"), kOld);
  EXPECT_EQ(TemporariesOf(folder, "MECHS.MEC"), std::vector<std::string>{});
}

// What was written can be read back and written over in its place before the commit (as an import
// puts overwritten designs into a file it has written); a failed overwrite keeps the old file.
TEST(ReplacementFile, WrittenBytesAreReadBackAndWrittenOverInTheirPlace) {
  TempFolder folder;
  const auto target = folder / "MECHS.MEC";
  auto file = ReplacingOldMechs(folder);
  ASSERT_TRUE(file);
  // Large enough to reach the disk in stretches while it is written.
  std::vector<std::uint8_t> expected((10 << 20) + kNew.size(), 'a');
  std::copy(kNew.begin(), kNew.end(), expected.end() - 3);
  file->Write(expected.data(), 10 << 20);
  file->Write(kNew.data(), kNew.size());
  std::vector<std::uint8_t> back(3);
  ASSERT_TRUE(file->ReadAt(10 << 20, back.data(), back.size()));  // the buffered bytes too
  EXPECT_EQ(back, kNew);
  file->WriteAt(5 << 20, kOld.data(), kOld.size());
  std::copy(kOld.begin(), kOld.end(), expected.begin() + (5 << 20));
  ASSERT_TRUE(file->ReadAt(5 << 20, back.data(), back.size()));
  EXPECT_EQ(back, kOld);
  EXPECT_FALSE(file->ReadAt(expected.size() - 1, back.data(), back.size()));  // behind the end
  ASSERT_FALSE(file->Commit());
  EXPECT_EQ(ReadBytes(target), expected);

  std::error_code error;
  file = ReplacementFile::Create(target, error);
  ASSERT_TRUE(file) << error.message();
  file->Write(kNew.data(), kNew.size());
  ASSERT_TRUE(file->ReadAt(0, back.data(), back.size()));  // written out, so that the overwrite's own write fails
  {
    SystemCallFaults faults;
    faults.FailWrites();
    file->WriteAt(0, kOld.data(), kOld.size());
  }
  EXPECT_EQ(file->Commit(), std::error_code(ENOSPC, std::generic_category()));
  EXPECT_EQ(ReadBytes(target), expected);
  EXPECT_EQ(TemporariesOf(folder, "MECHS.MEC"), std::vector<std::string>{});
}

// Where the file system cannot be synced whole, each file is synced alone; a file that cannot
// reach the disk at all keeps the old one in its place, leaves no temporary file, and the batch
// names it.
TEST(ReplacementBatch, AFileThatCannotReachTheDiskLeavesTheOldOneAndNoTemporary) {
  for (const bool filesSync : {true, false}) {
    TempFolder folder;
    const std::vector<std::string> names{"Kestrel.pdf", "Osprey.pdf"};
    for (const std::string& name : names) WriteBytes(folder / name, kOld);
    SystemCallFaults faults;
    faults.FailSyncfs(ENOSYS);
    if (!filesSync) faults.FailFsync(false);
    ReplacementBatch batch(folder.path());
    for (const std::string& name : names) {
      std::error_code error;
      auto file = batch.Create(folder / name, error);
      ASSERT_TRUE(file) << error.message();
      file->Write(kNew.data(), kNew.size());
      ASSERT_FALSE(file->Commit());
    }
    const std::error_code finished = batch.Finish();
    std::vector<std::string> failed;
    for (const ReplacementBatch::Failure& failure : batch.Failures()) failed.push_back(failure.Target.filename());
    if (filesSync) {
      EXPECT_FALSE(finished);
      EXPECT_EQ(failed, std::vector<std::string>{});
    } else {
      EXPECT_EQ(finished, std::error_code(EIO, std::generic_category()));
      EXPECT_EQ(failed, names);
    }
    for (const std::string& name : names) EXPECT_EQ(ReadBytes(folder / name), filesSync ? kNew : kOld) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
  }
}

}  // namespace
}  // namespace torva
