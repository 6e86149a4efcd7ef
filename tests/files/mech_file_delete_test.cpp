// Deleting a stored design: the question, every record of its key removed through a temporary file
// beside the mech file, and a file left whole whenever deleting cannot be finished.

#include "mech_file_fixture.h"
#include "system_call_faults.h"

namespace torva {
namespace {

using namespace torva::testing;

// Runs DeleteDesign on real files in a fresh folder and compares its result with what is left on
// the disk. The boxes are scripted before the call, in the order they appear: the question first,
// then the error if one is due. A folder listing that holds the mech file alone shows that no
// temporary file stayed behind, after success as well as after failure. Refusals come from
// protection, permission bits and hard links, and failing kernel copies from SystemCallFaults.
class MechFileDelete : public MechFileTest {
 protected:
  // The key is given as the box shows it, padded with blanks to 21 characters: "Atoll" is followed
  // by 16 of them.
  void ExpectQuestion(const std::string& key, MessageAnswer answer) {
    ExpectBox("Are you sure you want to delete the mech, " + key + "?\n", "Delete confirmation",
              MessageIcon::Question, MessageButtons::YesNo, kMainWindow, answer);
  }
  // The name goes through NameKey::Of, so a test may pass it short and unpadded. The question has
  // to be scripted before this is called.
  DeleteResult Delete(const std::string& file, const std::string& name) {
    return DeleteDesign(desktop_, kMainWindow, file, NameKey::Of(name));
  }
};

TEST_F(MechFileDelete, EveryRecordWithTheKeyGoesAndTheRestKeepTheirOrder) {
  const auto file = File("MECHS.MEC");
  // The three Jennet records differ in a trailing blank or in their tonnage but share one key, so
  // two of the five records remain.
  auto bytes = FileOf(std::vector{PlainRecord("Jennet"), PlainRecord("Atoll"), PlainRecord("Jennet "),
                                  PlainRecord("Wash"), PlainRecord("Jennet", 35)});
  bytes.resize(bytes.size() + 17, 0xAA);  // a trailing remainder goes with the rewrite
  WriteBytes(file, bytes);
  ExpectQuestion("Jennet               ", MessageAnswer::Yes);
  EXPECT_EQ(Delete(file, "Jennet"), DeleteResult::Deleted);
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"Atoll", "Wash"}));
  // The file held 5 * 293 + 17 = 1482 bytes and shrinks to 586, so neither a deleted record nor
  // the remainder is left at its end.
  EXPECT_EQ(ReadBytes(file).size(), 2 * 293u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MECHS.MEC"});
}

// The kept records are copied in runs inside the kernel; where the file system cannot do that they
// go through the program, a copy that moves a byte at a time still moves them all, and a copy that
// fails leaves the file whole and says so.
TEST_F(MechFileDelete, KeptRunsArriveWholeHoweverTheKernelCopies) {
  // EXDEV, ENOSYS and EOPNOTSUPP only say that this way of copying is not to be had here, so
  // another may still work. EIO and ENOSPC are failures of the disk itself, which a second way of
  // copying must not hide.
  const struct {
    int Error;  // what every kernel copy does: 0 moves one byte, else fails with this
    bool Deleted;
  } cases[] = {{0, true}, {EXDEV, true}, {ENOSYS, true}, {EOPNOTSUPP, true}, {EIO, false}, {ENOSPC, false}};
  for (const auto& c : cases) {
    const auto file = File("MECHS.MEC");
    // Taking out Jennet leaves a run of one record, Atoll, and a run of two, Wash and Zing. The
    // last record goes as well, so the file does not end in a kept run.
    const auto before = FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Jennet"), PlainRecord("Wash"),
                                           PlainRecord("Zing"), PlainRecord("Jennet")});
    WriteBytes(file, before);
    ExpectQuestion("Jennet               ", MessageAnswer::Yes);
    // Scripted after the question because it is shown after it. The text carries the system's own
    // message for the error that was injected.
    if (!c.Deleted)
      ExpectStop("Could not replace mech file " + file + " (" + std::make_error_code(std::errc(c.Error)).message() +
                     ").  No mech deleted.",
                 kMainWindow);
    DeleteResult result;
    {
      // The block ends the life of the faults before the file is read back and checked.
      SystemCallFaults faults;
      faults.FailCopyFileRange(c.Error);
      result = Delete(file, "Jennet");
      // Without this check the test would also pass if the kernel copy were never tried and the
      // faults had met nothing.
      EXPECT_GT(faults.CopyCalls(), 0) << c.Error;
    }
    if (c.Deleted) {
      EXPECT_EQ(result, DeleteResult::Deleted) << c.Error;
      // The three kept records make 879 bytes, so a copy that took one short count for the whole
      // run would show up here.
      EXPECT_EQ(ReadBytes(file), FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Wash"), PlainRecord("Zing")}))
          << c.Error;
    } else {
      EXPECT_EQ(result, DeleteResult::Failed) << c.Error;
      EXPECT_EQ(ReadBytes(file), before) << c.Error;
    }
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MECHS.MEC"}) << c.Error;
  }
}

TEST_F(MechFileDelete, AnyAnswerButYesChangesNothing) {
  const auto file = File("MECHS.MEC");
  const auto original = FileOf(std::vector{PlainRecord("Atoll")});
  WriteBytes(file, original);
  ExpectQuestion("Atoll                ", MessageAnswer::No);
  // Declined is kept apart from Failed and NotFound: no error box is scripted, since the user
  // chose this.
  EXPECT_EQ(Delete(file, "Atoll"), DeleteResult::Declined);
  EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(MechFileDelete, LongNamesAreDeletedByTheirKey) {
  const auto file = File("MECHS.MEC");
  // Both names begin with the same 21 characters, "Thirty characters of ", so one delete takes
  // both records and no bytes remain.
  WriteBytes(file, FileOf(std::vector{PlainRecord("Thirty characters of mech name"),
                                      PlainRecord("Thirty characters of another")}));
  ExpectQuestion("Thirty characters of ", MessageAnswer::Yes);
  EXPECT_EQ(Delete(file, "Thirty characters of "), DeleteResult::Deleted);
  EXPECT_TRUE(ReadBytes(file).empty());
}

TEST_F(MechFileDelete, AccentedNameIsAskedAboutAsItReads) {
  const auto file = File("MECHS.MEC");
  WriteBytes(file, FileOf(std::vector{PlainRecord("Caf\xE9 Racer"), PlainRecord("Wash")}));
  // The record stores the accented letter as one byte, E9, while the box gets it in UTF-8 as two,
  // C3 A9. Padding goes by characters, 10 of name and 11 blanks, so this text is 22 bytes long.
  ExpectQuestion("Caf\xC3\xA9 Racer           ", MessageAnswer::Yes);  // still 21 characters
  EXPECT_EQ(Delete(file, "Caf\xE9 Racer"), DeleteResult::Deleted);
  EXPECT_EQ(NamesIn(file), std::vector<std::string>{"Wash"});
}

TEST_F(MechFileDelete, MissingFileOrFolderDeletesNothing) {
  // The question is asked and answered before the file turns out to be unusable. A path that names
  // a folder ends the same way as one that names nothing.
  for (const auto& file : {File("NONE.MEC"), folder_.path().string()}) {
    ExpectQuestion("Atoll                ", MessageAnswer::Yes);
    ExpectStop("Could not open mech file.  No mech deleted.", kMainWindow);
    EXPECT_EQ(Delete(file, "Atoll"), DeleteResult::Failed);
  }
  // A delete must not bring the missing file into being by opening it.
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(MechFileDelete, DesignNotInTheFileLeavesItUntouched) {
  const auto file = File("MECHS.MEC");
  auto bytes = FileOf(std::vector{PlainRecord("Atoll")});
  // One byte beyond the last whole record. A remainder is dropped only when the file is rewritten,
  // so with no record to delete it has to survive.
  bytes.push_back(1);
  WriteBytes(file, bytes);
  ExpectQuestion("Wash                 ", MessageAnswer::Yes);
  EXPECT_EQ(Delete(file, "Wash"), DeleteResult::NotFound);
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MECHS.MEC"});
}

TEST_F(MechFileDelete, FolderThatTakesNoTemporaryFileLeavesTheFileWhole) {
  const auto file = File("MECHS.MEC");
  const auto original = FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Wash")});
  WriteBytes(file, original);
  // Only the folder is protected, not the file, so what fails is making the temporary file, before
  // the mech file is touched.
  if (!ProtectFromWriting(folder_.path())) GTEST_SKIP() << "no way to protect a folder here";
  // Root is kept out by the immutable mark, anyone else by the permission bits.
  const auto refusal = std::make_error_code(::geteuid() == 0 ? std::errc::operation_not_permitted
                                                             : std::errc::permission_denied);
  ExpectQuestion("Atoll                ", MessageAnswer::Yes);
  ExpectStop("Could not create a temporary file beside " + file + " (" + refusal.message() +
                 ").  No mech deleted.",
             kMainWindow);
  EXPECT_EQ(Delete(file, "Atoll"), DeleteResult::Failed);
  // Entries of a protected folder cannot be removed, so the protection is lifted before the
  // fixture ends. EXPECT goes on after a mismatch, so a wrong result above does not skip this
  // line.
  TempFolder::Unprotect(folder_.path());
  EXPECT_EQ(ReadBytes(file), original);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MECHS.MEC"});
}

TEST_F(MechFileDelete, ReadOnlyFileIsNotRewritten) {
  const auto file = File("RO.MEC");
  const auto original = FileOf(std::vector{PlainRecord("Atoll")});
  WriteBytes(file, original);
  if (!ProtectFromWriting(file)) GTEST_SKIP() << "no way to protect a file here";
  ExpectQuestion("Atoll                ", MessageAnswer::Yes);
  // A file that is there but may not be written gets its own message, unlike a missing one, which
  // "could not open".
  ExpectStop("The mech file " + file + " is read-only.  No mech deleted.", kMainWindow);
  EXPECT_EQ(Delete(file, "Atoll"), DeleteResult::Failed);
  EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(MechFileDelete, AFileWithoutWriteBitsOrWithHardLinksIsLeftAsItIs) {
  const auto original = FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Wash")});
  const auto readOnly = File("RO.MEC");
  WriteBytes(readOnly, original);
  ::chmod(readOnly.c_str(), 0444);  // root could write it, but its owner protected it
  ExpectQuestion("Atoll                ", MessageAnswer::Yes);
  ExpectStop("The mech file " + readOnly + " is read-only.  No mech deleted.", kMainWindow);
  EXPECT_EQ(Delete(readOnly, "Atoll"), DeleteResult::Failed);
  EXPECT_EQ(ReadBytes(readOnly), original);

  // Replacing it would leave the other name holding the deleted design.
  const auto linked = File("LINKED.MEC");
  WriteBytes(linked, original);
  std::filesystem::create_hard_link(linked, File("OTHER NAME.MEC"));
  ExpectQuestion("Atoll                ", MessageAnswer::Yes);
  ExpectStop("The mech file " + linked + " has other names (hard links), which would keep the old designs." +
                 "  No mech deleted.",
             kMainWindow);
  EXPECT_EQ(Delete(linked, "Atoll"), DeleteResult::Failed);
  EXPECT_EQ(ReadBytes(File("OTHER NAME.MEC")), original);
  // A replacement would have put a new file under this name and brought the count down to 1. Two
  // shows that both names still share the same file.
  EXPECT_EQ(std::filesystem::hard_link_count(linked), 2u);
}

TEST_F(MechFileDelete, SymbolicLinkSurvivesAndItsTargetIsRewritten) {
  std::filesystem::create_directory(folder_ / "real");
  const auto target = (folder_ / "real" / "MECHS.MEC").string();
  WriteBytes(target, FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Wash")}));
  // Renaming a new file over the link's own name would turn the link into an ordinary file and
  // leave the target with the old designs. The replacement therefore has to take place at the
  // target, in the other folder.
  std::filesystem::create_symlink(target, folder_ / "LINK.MEC");
  ExpectQuestion("Atoll                ", MessageAnswer::Yes);
  EXPECT_EQ(Delete(File("LINK.MEC"), "Atoll"), DeleteResult::Deleted);
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "LINK.MEC"));
  EXPECT_EQ(NamesIn(target), std::vector<std::string>{"Wash"});
}

}  // namespace
}  // namespace torva
