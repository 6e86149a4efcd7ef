// Saving when the system fails under it: a size query, an open, a write or a flush that fails at
// any point. A save then says it could not save, leaves the file as it was and keeps Changed; it
// never writes at an offset it did not learn, and never reports a record saved that may not be on
// the disk.

#include "mech_file_fixture.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "system_call_faults.h"

namespace torva {
namespace {

using namespace torva::testing;

// Answers every question with Yes and keeps each box, so one test can try many failure points
// without scripting which of them shows a message.
class YesDesktop : public ScriptDesktop {
 public:
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override {
    shown.push_back(request.Text);
    return request.Buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  }
  std::vector<std::string> shown;
};

class MechFileFaults : public MechFileTest {
 protected:
  std::vector<std::uint8_t> Stored() { return FileOf(std::vector{PlainRecord("Atoll", 100), PlainRecord("Wash", 20)}); }
  std::string CouldNotSave(const std::string& file) { return "Could not save the mech to " + file + "."; }
  const std::string overwrite_ = "You are about to overwrite an existing mech.  Continue???\nWash";
};

TEST_F(MechFileFaults, ASizeQueryThatFailsAnywhereStopsTheSaveAndWritesNothing) {
  // "Locket" is appended, "Wash" overwritten in place; the size query fails from its n-th call on.
  for (const std::string name : {"Locket", "Wash"}) {
    bool sawFailure = false, sawSuccess = false;
    for (int after = 0; after < 12 && !sawSuccess; ++after) {
      const auto file = File("MECHS.MEC");
      WriteBytes(file, Stored());
      auto design = Design(name, file);
      YesDesktop desktop;
      SaveResult result;
      {
        SystemCallFaults faults;
        faults.FailFstat(after);
        result = Save(desktop, *design, file);
      }
      std::vector<std::string> boxes = desktop.shown;
      std::erase(boxes, overwrite_);
      if (result == SaveResult::Saved) {
        sawSuccess = true;
        EXPECT_TRUE(boxes.empty()) << name << " " << after;
        EXPECT_EQ(NamesIn(file), name == "Wash" ? (std::vector<std::string>{"Atoll", "Wash"})
                                                : (std::vector<std::string>{"Atoll", "Wash", "Locket"}))
            << name << " " << after;
        EXPECT_EQ(ReadBytes(file)[(name == "Wash" ? 293u : 586u) + 65], 20) << name << " " << after;
        continue;
      }
      sawFailure = true;
      EXPECT_EQ(result, SaveResult::Failed) << name << " " << after;
      EXPECT_EQ(boxes, std::vector<std::string>{CouldNotSave(file)}) << name << " " << after;
      EXPECT_EQ(ReadBytes(file), Stored()) << name << " " << after;
      EXPECT_TRUE(design->Changed);
    }
    EXPECT_TRUE(sawFailure && sawSuccess) << name;
  }
}

TEST_F(MechFileFaults, AnOpenFailureOtherThanAMissingFileNeverAppends) {
  for (const int error : {EACCES, EMFILE, EIO, ENFILE}) {
    const auto file = File("MECHS.MEC");
    WriteBytes(file, Stored());
    auto design = Design("Wash", file);  // stored already: appending would double it silently
    ExpectStop(CouldNotSave(file), kEditWindow);
    SystemCallFaults faults;
    faults.FailOpen(file, error);
    EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Failed) << error;
    EXPECT_EQ(ReadBytes(file), Stored()) << error;
    EXPECT_TRUE(design->Changed);
  }
}

TEST_F(MechFileFaults, AWriteOrFlushThatFailsIsNotASave) {
  struct Case {
    const char* what;
    const char* name;      // Locket appends, Wash overwrites
    bool existingFile;     // else the save creates the file
    void (*fault)(SystemCallFaults&);
  };
  const Case cases[] = {
      {"full disk on append", "Locket", true, [](SystemCallFaults& f) { f.FailWrites(ENOSPC); }},
      {"full disk in place", "Wash", true, [](SystemCallFaults& f) { f.FailWrites(ENOSPC); }},
      {"flush of an append", "Locket", true, [](SystemCallFaults& f) { f.FailFsync(false); }},
      {"flush in place", "Wash", true, [](SystemCallFaults& f) { f.FailFsync(false); }},
      {"flush of a new file", "Locket", false, [](SystemCallFaults& f) { f.FailFsync(false); }},
      {"flush of the new file's folder", "Locket", false, [](SystemCallFaults& f) { f.FailFsync(true); }},
  };
  for (const Case& c : cases) {
    const auto file = File(c.existingFile ? "MECHS.MEC" : "NEW.MEC");
    if (c.existingFile) WriteBytes(file, Stored());
    auto design = Design(c.name, file);
    YesDesktop desktop;
    SaveResult result;
    {
      SystemCallFaults faults;
      c.fault(faults);
      result = Save(desktop, *design, file);
    }
    EXPECT_EQ(result, SaveResult::Failed) << c.what;
    // The old record is gone when an overwrite's flush fails: that is told as it is.
    const std::string told = std::string(c.what) == "flush in place"
                                 ? "The mech was written to " + file +
                                       ", but may not have reached the disk (Input/output error).  Save it again."
                                 : CouldNotSave(file);
    EXPECT_EQ(desktop.shown.back(), told) << c.what;
    EXPECT_TRUE(design->Changed) << c.what;
    if (!c.existingFile) {
      EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
      continue;
    }
    // An overwrite that may not have reached the disk leaves its bytes; an append is cut off.
    if (std::string(c.name) == "Locket") {
      EXPECT_EQ(ReadBytes(file), Stored()) << c.what;
    }
    EXPECT_EQ(ReadBytes(file).size(), Stored().size()) << c.what;
  }
}

}  // namespace
}  // namespace torva

namespace torva {
namespace {

using namespace torva::testing;

class SystemFailures : public MechFileFaults {};

TEST_F(SystemFailures, ASaveIntoANewFileThatFailsLeavesNoFileBehind) {
  const auto file = File("NEW.MEC");
  auto design = Design("Locket", file);
  YesDesktop desktop;
  {
    SystemCallFaults faults;
    faults.FailFstat(0);  // the file is made, then cannot be measured
    EXPECT_EQ(Save(desktop, *design, file), SaveResult::Failed);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
}

TEST_F(SystemFailures, InterruptedCallsAreMadeAgainNotTakenForRefusals) {
  const auto file = File("MECHS.MEC");
  WriteBytes(file, Stored());
  YesDesktop desktop;
  SystemCallFaults faults;
  faults.InterruptEveryOtherCall();
  auto fresh = Design("Locket", File("NEW.MEC"));
  EXPECT_EQ(Save(desktop, *fresh, File("NEW.MEC")), SaveResult::Saved);
  auto appended = Design("Locket", file);
  EXPECT_EQ(Save(desktop, *appended, file), SaveResult::Saved);
  auto overwritten = Design("Wash", file);
  EXPECT_EQ(Save(desktop, *overwritten, file), SaveResult::Saved);
  EXPECT_EQ(DeleteDesign(desktop, kMainWindow, file, NameKey::Of("Atoll")), DeleteResult::Deleted);
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"Wash", "Locket"}));
  EXPECT_EQ(NamesIn(File("NEW.MEC")), std::vector<std::string>{"Locket"});
  EXPECT_EQ(desktop.shown, (std::vector<std::string>{overwrite_, "Are you sure you want to delete the mech, Atoll                ?\n"}));
}

TEST_F(SystemFailures, ASizeQueryThatFailsIsToldWithItsOwnReason) {
  const auto file = File("MECHS.MEC");
  WriteBytes(file, Stored());
  SystemCallFaults faults;
  faults.FailFstat(0, EIO);
  std::error_code error;
  EXPECT_EQ(RecordFile::Open(file, RecordFile::Mode::Read, kRecordSize3, error), nullptr);
  EXPECT_EQ(error, std::errc::io_error);
}

TEST_F(SystemFailures, ADeleteWhoseFolderCannotBeFlushedSaysSo) {
  const auto file = File("MECHS.MEC");
  WriteBytes(file, Stored());
  YesDesktop desktop;
  {
    SystemCallFaults faults;
    faults.FailFsync(true);
    EXPECT_EQ(DeleteDesign(desktop, kMainWindow, file, NameKey::Of("Atoll")), DeleteResult::Failed);
  }
  EXPECT_EQ(desktop.shown.back(),
            "The mech was deleted from " + file + ", but the change may not have reached the disk.");
  EXPECT_EQ(NamesIn(file), std::vector<std::string>{"Wash"});
}

}  // namespace
}  // namespace torva
