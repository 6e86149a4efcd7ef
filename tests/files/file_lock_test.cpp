// One writer at a time: a writer that finds a mech file locked waits, then says the file is busy
// and changes nothing; one that waited while the file was replaced works on the new file.

#include <sys/file.h>

#include <chrono>
#include <thread>

#include "files/file_lock.h"
#include "files/replacement_file.h"
#include "mech_file_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;
using namespace std::chrono_literals;

class FileLock : public MechFileTest {
 protected:
  FileLock() { LockWait() = 200ms; }
  ~FileLock() override { LockWait() = saved_; }

  // Holds the lock as another program would: its own open of the file.
  int Hold(const std::string& file) {
    std::error_code error;
    const int fd = OpenLocked(file, O_RDONLY, error);
    EXPECT_GE(fd, 0) << error.message();
    return fd;
  }

  std::chrono::milliseconds saved_ = LockWait();
};

TEST_F(FileLock, AWriterThatCannotHaveTheLockSaysTheFileIsBusyAndChangesNothing) {
  const auto file = File("MECHS.MEC");
  const auto stored = FileOf(std::vector{PlainRecord("Atoll", 100), PlainRecord("Wash", 20)});
  WriteBytes(file, stored);
  const int held = Hold(file);
  const std::string busy = "The mech file " + file + " is busy: another program is changing it.";

  auto design = Design("Locket", file);
  ExpectStop(busy + "  The mech was not saved.", kEditWindow);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Failed);
  EXPECT_GE(std::chrono::steady_clock::now() - before, 200ms);  // it waited first
  EXPECT_TRUE(design->Changed);

  ExpectBox("Are you sure you want to delete the mech, Atoll                ?\n", "Delete confirmation",
            MessageIcon::Question, MessageButtons::YesNo, kMainWindow, MessageAnswer::Yes);
  ExpectStop(busy + "  No mech deleted.", kMainWindow);
  EXPECT_EQ(DeleteDesign(desktop_, kMainWindow, file, NameKey::Of("Atoll")), DeleteResult::Failed);
  EXPECT_EQ(ReadBytes(file), stored);

  ::close(held);
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved);
  EXPECT_EQ(NamesIn(file).size(), 3u);
}

TEST_F(FileLock, AWriterThatWaitedWhileTheFileWasReplacedWorksOnTheNewFile) {
  LockWait() = 5s;
  const auto file = File("MECHS.MEC");
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll", 100)}));
  const int held = Hold(file);
  std::thread replacer([&] {
    std::this_thread::sleep_for(100ms);
    std::error_code error;
    auto replacement = ReplacementFile::Create(file, error);
    ASSERT_TRUE(replacement) << error.message();
    const auto bytes = FileOf(std::vector{PlainRecord("Wash", 20)});
    replacement->Write(bytes.data(), bytes.size());
    EXPECT_FALSE(replacement->Commit());
    ::close(held);
  });
  // Locks the old file first, so it must notice the new one under the name.
  auto design = Design("Locket", file);
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved);
  replacer.join();
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"Wash", "Locket"}));
}

}  // namespace
}  // namespace torva
