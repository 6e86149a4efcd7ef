// Loading a design from the current mech file into a session: which record is found, and every
// way it can fail with the design left as it was.

#include "mech_file_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

// Loads records from real files into edit sessions, where the key travels in the session and the
// file name beside it. A session takes on a record's values only when the record is found and
// sound; otherwise the tests look for the 10 tons a new session starts with. The later tests need
// no session: they read the list offered for choosing and run the file dialog that changes the
// current file.
class MechFileLoad : public MechFileTest {
 protected:
  // Load has no parameter for the key and takes it from RequestedName, which must therefore be set
  // before the call.
  LoadResult LoadInto(MechEditSession& session, const std::string& key, const std::string& file) {
    session.RequestedName = key;
    return Load(desktop_, kEditWindow, session, file);
  }
};

TEST_F(MechFileLoad, FirstRecordWithTheKeyWins) {
  const auto file = File("MECHS.MEC");
  // "Jennet" and "Jennet " give the same key, so only the tonnage, 35 or 60, tells which of the
  // two records was taken.
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll", 100), PlainRecord("Jennet", 35),
                                      PlainRecord("Jennet ", 60)}));
  auto session = CreateSession(kEditWindow);
  EXPECT_EQ(LoadInto(*session, "Jennet", file), LoadResult::Loaded);
  EXPECT_EQ(session->MechName, "Jennet");
  EXPECT_EQ(session->MechTonnage, 35);
  EXPECT_EQ(session->FileName, file);
  // Filling the session from a record is not an edit, so there is nothing to save yet.
  EXPECT_FALSE(session->Changed);
}

TEST_F(MechFileLoad, LongNameIsFoundByItsFirstTwentyOneCharacters) {
  const auto file = File("MECHS.MEC");
  // The name has 30 characters and the key only the first 21. The search goes by the key, but the
  // session gets the whole name.
  WriteBytes(file, FileOf(std::vector{PlainRecord("Thirty characters of mech name", 40)}));
  auto session = CreateSession(kEditWindow);
  EXPECT_EQ(LoadInto(*session, "Thirty characters of ", file), LoadResult::Loaded);
  EXPECT_EQ(session->MechName, "Thirty characters of mech name");
}

TEST_F(MechFileLoad, MissingFileOrFolderLeavesTheNewDesign) {
  for (const auto& file : {File("NONE.MEC"), folder_.path().string()}) {
    ExpectStop("Could not open mech file.", kEditWindow);
    auto session = CreateSession(kEditWindow);
    EXPECT_EQ(LoadInto(*session, "Atoll", file), LoadResult::OpenFailed);
    EXPECT_EQ(session->MechTonnage, 10);
    // The session belongs to the requested file even though it could not be opened.
    EXPECT_EQ(session->FileName, file);
  }
}

TEST_F(MechFileLoad, ReadOnlyFileDoesNotOpen) {
  const auto file = File("RO.MEC");
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll", 100)}));
  if (!ProtectFromWriting(file)) GTEST_SKIP() << "no way to protect a file here";
  // The list below can still be read from this file, so Load is refused for want of write access
  // and not for what the file holds.
  ExpectStop("Could not open mech file.", kEditWindow);
  auto session = CreateSession(kEditWindow);
  EXPECT_EQ(LoadInto(*session, "Atoll", file), LoadResult::OpenFailed);
  // The chooser still lists it.
  EXPECT_EQ(ReadMechList(file).size(), 1u);
}

TEST_F(MechFileLoad, DesignNotInTheFileOrOnlyInItsTrailingRemainder) {
  const auto file = File("MECHS.MEC");
  auto bytes = FileOf(std::vector{PlainRecord("Atoll", 100), PlainRecord("Wash", 20)});
  // Of 586 bytes 493 stay: Atoll whole and 200 of the 293 bytes of Wash. A record cut short counts
  // as not there, so its name is not found.
  bytes.resize(293 + 200);  // the second record is cut short
  WriteBytes(file, bytes);
  // This box has the exclamation icon, not the error icon that ExpectStop scripts, so it is
  // spelled out.
  ExpectBox("Unexpected error loading mech.", "", MessageIcon::Exclamation, MessageButtons::Ok, kEditWindow);
  auto session = CreateSession(kEditWindow);
  EXPECT_EQ(LoadInto(*session, "Wash", file), LoadResult::NotFound);
  EXPECT_EQ(session->MechTonnage, 10);
}

TEST_F(MechFileLoad, DamagedRecordIsNotOpenedAndSaysWhy) {
  const auto file = File("MECHS.MEC");
  auto odd = PlainRecord("Odd", 50);
  odd.MechType = 9;
  // Each record has one bad value, 7 tons in the first and type 9 in the second, so each message
  // can name just one field.
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll", 7), odd}));
  ExpectStop("This mech can not be opened: damaged design: MechTonnage 7.", kEditWindow);
  ExpectStop("This mech can not be opened: damaged design: MechType 9.", kEditWindow);
  auto session = CreateSession(kEditWindow);
  EXPECT_EQ(LoadInto(*session, "Atoll", file), LoadResult::Damaged);
  EXPECT_EQ(LoadInto(*session, "Odd", file), LoadResult::Damaged);
  // The same session went through both loads. Values copied before the check would show here as 7
  // or 50 tons, or below as type 9.
  EXPECT_EQ(session->MechTonnage, 10);
  EXPECT_EQ(session->MechType, ClanMech);
}

TEST_F(MechFileLoad, ChooserListHoldsEveryWholeRecordInFileOrder) {
  const auto file = File("MECHS.MEC");
  auto bytes = FileOf(std::vector{PlainRecord("Wash", 20, 0), PlainRecord("Dainty", 100, 1)});
  // The file now has 686 bytes, which is two records of 293 and 100 bytes that must not become a
  // third entry.
  bytes.resize(bytes.size() + 100, 'x');
  WriteBytes(file, bytes);
  const auto entries = ReadMechList(file);
  ASSERT_EQ(entries.size(), 2u);
  // The columns have fixed widths, so the blanks at the end belong to the expected line.
  EXPECT_EQ(FormatMechListLine(entries[1]), "Dainty                100 Clan        ");
  EXPECT_TRUE(ReadMechList(File("NONE.MEC")).empty());
  WriteBytes(File("EMPTY.MEC"), {});
  EXPECT_TRUE(ReadMechList(File("EMPTY.MEC")).empty());

  // Whoever needs to tell an unreadable file from an empty one is told why.
  std::error_code error;
  EXPECT_EQ(ReadMechList(file, error).size(), 2u);
  EXPECT_FALSE(error);
  ReadMechList(File("NONE.MEC"), error);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // The start of a process's address space is not mapped, which is why reading there fails. The
  // test asks only that some error is told, not which.
  ReadMechList("/proc/self/mem", error);  // opens, then fails at its first read
  EXPECT_TRUE(error);
}

TEST_F(MechFileLoad, ChoosingAFileChangesTheCurrentFileOnlyWhenConfirmed) {
  std::string current = "TORVA.MEC";
  // No value stands for a cancelled dialog, which must leave the current file alone.
  desktop_.ExpectFileDialog(std::nullopt);
  EXPECT_FALSE(ChooseMechFile(desktop_, kMainWindow, current));
  EXPECT_EQ(current, "TORVA.MEC");
  desktop_.ExpectFileDialog("/data/NEW.MEC");
  EXPECT_TRUE(ChooseMechFile(desktop_, kMainWindow, current));
  EXPECT_EQ(current, "/data/NEW.MEC");
  const FileDialogRequest& shown = desktop_.FileDialogs().back();
  EXPECT_EQ(shown.Title, "Choose a file that contains mechs to open");
  EXPECT_EQ(shown.Filter, "Mech Files(*.MEC);;All Files(*.*)");
  // The second dialog starts from the file that was current when it opened, not from the one
  // chosen in it.
  EXPECT_EQ(shown.InitialPath, "TORVA.MEC");
  EXPECT_EQ(shown.DefaultExtension, "MEC");
  EXPECT_EQ(shown.Owner, kMainWindow);
  EXPECT_FALSE(shown.MustExist) << "a new mech file comes into being with its first save";
}

}  // namespace
}  // namespace torva
