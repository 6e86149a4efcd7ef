// Saving a session's design: the refusals, the question which file, the overwrite question found
// by the raw 21-character name test, appending, and the files that must not be written.

#include "mech_file_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

constexpr int kMediumLaser = 4;  // one ton, one slot

// Boxes are announced before the Save that should raise them, together with the answer the
// simulated user gives. A test that announces none, such as the one for a new design, expects Save
// to run without a question.
class MechFileSave : public MechFileTest {
 protected:
  // The question names the stored design that would go.
  void ExpectOverwrite(MessageAnswer answer, const std::string& stored) {
    // The stored name is passed apart from the design's own, because the two can differ after
    // character 21 and the box must show the one being lost.
    ExpectBox("You are about to overwrite an existing mech.  Continue???\n" + stored, "Warning", MessageIcon::Exclamation, MessageButtons::YesNo, kEditWindow, answer);
  }
  // Yes stands for the file handed to Save, No for the design's own FileName, and Cancel for
  // neither. Both paths appear in the text, so swapping them would fail the match.
  void ExpectSaveOption(const std::string& current, const std::string& original, MessageAnswer answer) {
    ExpectBox("Would you like to save this mech in the current file-Yes (" + current +
                  ") or it's original file-No (" + original + ").",
              "Save Option", MessageIcon::Question, MessageButtons::YesNoCancel, kEditWindow, answer);
  }
};

TEST_F(MechFileSave, NewDesignCreatesTheMissingFileWithoutAQuestion) {
  const auto file = File("NEW.MEC");
  auto design = Design("Commoner CMR-2D", file);
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved);
  EXPECT_FALSE(design->Changed);
  EXPECT_EQ(NamesIn(file), std::vector<std::string>{"Commoner CMR-2D"});
  // One record of the current layout is 293 bytes, so the size shows that exactly one was written
  // with nothing around it. Its first byte is the Marker.
  EXPECT_EQ(ReadBytes(file).size(), 293u);
  EXPECT_EQ(ReadBytes(file)[0], 4);
}

TEST_F(MechFileSave, UnnamedOrOverweightDesignIsRefused) {
  const auto file = File("NEW.MEC");
  // Blank means nothing but white space, tabs included. The run of 63 spaces is the longest name
  // that still leaves room for a NUL in the 64-byte field.
  for (const std::string& blank : {std::string(), std::string("   "), std::string(63, ' '), std::string(" \t ")}) {
    auto unnamed = Design(blank, file);
    ExpectStop("You must give the mech a name before you can save it.", kEditWindow, "Correct and try again.");
    EXPECT_EQ(Save(desktop_, *unnamed, file), SaveResult::Refused) << '"' << blank << '"';
    EXPECT_TRUE(unnamed->Changed);
  }

  auto heavy = Design("Heavy", file);
  // The lasers alone weigh 25 tons, against the 20 a design from Design() has, so the limit is
  // passed whatever engine and structure add.
  for (int i = 0; i < 25; ++i) heavy->IE.Insert(kMediumLaser, "RT");
  ExpectStop("Actual tonnage exceeds design tonnage!", kEditWindow, "Correct and try again.");
  EXPECT_EQ(Save(desktop_, *heavy, file), SaveResult::Refused);
  EXPECT_TRUE(heavy->Changed);
  // Neither the blank names nor the overweight design may leave a file behind, not even an empty
  // one: the refusal has to come before the target is created.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MechFileSave, DesignAtExactlyItsTonnageIsSaved) {
  const auto file = File("NEW.MEC");
  // Fill a design with one-ton lasers up to exactly its tonnage.
  for (int tonnage = 20; tonnage <= 100; tonnage += 5) {
    auto design = Design("Exact", file);
    design->MechTonnage = static_cast<std::uint8_t>(tonnage);
    design->WalkingMP = 1;
    Evaluate(*design);
    const float spare = static_cast<float>(tonnage) - design->Totals.TotalTons;
    // The cast to int drops the fraction, so a remainder of 7.5 compares with 7 and is skipped,
    // while 7.0 passes. More than 20 spare tons is skipped as well.
    if (spare != static_cast<float>(static_cast<int>(spare)) || spare > 20) continue;
    for (int i = 0; i < static_cast<int>(spare); ++i) design->IE.Insert(kMediumLaser, "CT");
    Evaluate(*design);
    // Comparing floats exactly is sound here, as small whole numbers have an exact float form. The
    // assertion makes sure the next Save really stands on the limit.
    ASSERT_EQ(design->Totals.TotalTons, static_cast<float>(tonnage));
    EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved);
    // One ton over the limit. Evaluate is not called again, so Save cannot go by the totals worked
    // out before this insert.
    design->IE.Insert(kMediumLaser, "CT");
    ExpectStop("Actual tonnage exceeds design tonnage!", kEditWindow, "Correct and try again.");
    // "Exact" is already stored in the file by now, yet the tonnage stop is the sole box expected:
    // the weight is checked before the overwrite question is asked.
    EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Refused);
    return;
  }
  FAIL() << "no tonnage leaves a whole number of spare tons";
}

TEST_F(MechFileSave, SameFirstTwentyOneCharactersAsksToOverwriteInPlace) {
  const auto file = File("MECHS.MEC");
  // "Twenty-one characters" is itself 21 characters long, so the old and new names agree over the
  // whole tested length and differ later. The records on either side show whether a neighbour is
  // disturbed.
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll"), PlainRecord("Twenty-one characters of the old"),
                                      PlainRecord("Wash")}));
  auto design = Design("Twenty-one characters of the new", file);
  ExpectOverwrite(MessageAnswer::Yes, "Twenty-one characters of the old");
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved);
  EXPECT_FALSE(design->Changed);
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"Atoll", "Twenty-one characters of the new", "Wash"}));
  // The second record starts at 293 and its tonnage lies 65 bytes in, at byte 358.
  EXPECT_EQ(ReadBytes(file)[293 + 65], 20);  // the new record's tonnage, in the old one's place
}

TEST_F(MechFileSave, NoToOverwriteWritesNothingAndKeepsChanged) {
  const auto file = File("MECHS.MEC");
  const auto original = FileOf(std::vector{PlainRecord("Atoll")});
  WriteBytes(file, original);
  auto design = Design("Atoll", file);
  ExpectOverwrite(MessageAnswer::No, "Atoll");
  // Declined is the result of No to overwriting; Cancelled belongs to the question which file. In
  // both cases the design stays marked as changed.
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Declined);
  EXPECT_TRUE(design->Changed);
  EXPECT_EQ(ReadBytes(file), original);
}

// Saving compares raw names, unlike NameKey, which pads with blanks and so takes "Atoll" and
// "Atoll " for the same key.
TEST_F(MechFileSave, TrailingBlankIsAnotherNameForSavingAndAppends) {
  const auto file = File("MECHS.MEC");
  WriteBytes(file, FileOf(std::vector{PlainRecord("Atoll")}));
  auto design = Design("Atoll ", file);
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved);
  EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"Atoll", "Atoll "}));
  // A shorter name matches only an equal one.
  auto shorter = Design("Atl", file);
  EXPECT_EQ(Save(desktop_, *shorter, file), SaveResult::Saved);
  EXPECT_EQ(NamesIn(file).size(), 3u);
}

TEST_F(MechFileSave, TheRawNameTestStopsAtTheNulAndMindsLetterCase) {
  struct Case {
    const char* what;
    // The length of 25 must be given, because a string built from the bare literal would end at
    // the first NUL and lose the junk behind it. It counts five letters, the NUL, 18 characters
    // and the literal's closing NUL.
    std::string storedName;  // the record's 64 name bytes, from the start
    std::string newName;
    bool asks;
  };
  const Case cases[] = {
      {"bytes behind the NUL do not count", std::string("Atoll\0Junk after the end", 25), "Atoll", true},
      {"letter case counts", "atoll", "Atoll", false},
      {"a longer new name is another design", "Atoll", "Atoll II", false},
  };
  for (const Case& c : cases) {
    const auto file = File("MECHS.MEC");
    auto stored = PlainRecord("");
    // Copied byte by byte so that the NUL and what follows it reach the name field unchanged.
    std::copy(c.storedName.begin(), c.storedName.end(), stored.MechName.Chars);
    WriteBytes(file, FileOf(std::vector{stored}));
    auto design = Design(c.newName, file);
    // c_str() cuts the expected text at the first NUL: the box must show "Atoll" without the junk.
    if (c.asks) ExpectOverwrite(MessageAnswer::Yes, c.storedName.c_str());
    EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved) << c.what;
    desktop_.Finish();
    // 293 bytes mean the old record was replaced, 586 that a second one was appended.
    EXPECT_EQ(ReadBytes(file).size(), c.asks ? 293u : 586u) << c.what;
  }
}

TEST_F(MechFileSave, TheNameTestEndsExactlyAfterTheTwentyFirstCharacter) {
  const std::string stored = "ABCDEFGHIJKLMNOPQRSTU";  // 21 characters
  struct Case {
    std::string newName;
    bool asks;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSxU", false},   // the 20th differs
      {"ABCDEFGHIJKLMNOPQRSTx", false},   // the 21st differs
      {"ABCDEFGHIJKLMNOPQRSTUx", true},   // only a 22nd, beyond the test
      {"ABCDEFGHIJKLMNOPQRST", false},    // 20: a shorter name is another design
  };
  for (const Case& c : cases) {
    const auto file = File("MECHS.MEC");
    // The stored name has 22 characters, one more than the test reads, so the third case can
    // differ from it at the 22nd and still ask.
    WriteBytes(file, FileOf(std::vector{PlainRecord(stored + "V")}));  // 22 stored
    auto design = Design(c.newName, file);
    if (c.asks) ExpectOverwrite(MessageAnswer::Yes, stored + "V");
    EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Saved) << c.newName;
    desktop_.Finish();
    EXPECT_EQ(NamesIn(file).size(), c.asks ? 1u : 2u) << c.newName;
  }
}

TEST_F(MechFileSave, QuestionWhichFileWhenTheDesignBelongsToAnother) {
  const auto current = File("CURRENT.MEC");
  const auto original = File("ORIGINAL.MEC");
  auto design = Design("Locket", original);

  // The question comes before anything is written: after Cancel the folder is still empty. That is
  // also why the Yes below meets no overwrite question, as the current file does not exist yet.
  ExpectSaveOption(current, original, MessageAnswer::Cancel);
  EXPECT_EQ(Save(desktop_, *design, current), SaveResult::Cancelled);
  EXPECT_TRUE(design->Changed);
  EXPECT_TRUE(folder_.Names().empty());

  ExpectSaveOption(current, original, MessageAnswer::Yes);
  EXPECT_EQ(Save(desktop_, *design, current), SaveResult::Saved);
  EXPECT_EQ(NamesIn(current), std::vector<std::string>{"Locket"});

  // No saves into the original file, which no longer holds the design: it is appended there.
  ExpectSaveOption(current, original, MessageAnswer::No);
  // The question appears again although the design was just saved to the current file, because
  // FileName still names the original.
  EXPECT_EQ(Save(desktop_, *design, current), SaveResult::Saved);
  EXPECT_EQ(NamesIn(original), std::vector<std::string>{"Locket"});
  EXPECT_EQ(design->FileName, original);  // saving never changes it
}

TEST_F(MechFileSave, FileEndingInAPartialRecordIsNotAppendedTo) {
  const auto file = File("DAMAGED.MEC");
  auto bytes = FileOf(std::vector{PlainRecord("Atoll")});
  // The file is now 303 bytes, one whole record and ten left over. A record appended there would
  // start at 303, which is no multiple of 293, and would be out of step for a reader counting in
  // whole records.
  bytes.resize(bytes.size() + 10, 0);
  WriteBytes(file, bytes);
  auto design = Design("Wash", file);
  ExpectStop("The mech file " + file + " is damaged: it ends in a partial record.  The mech was not saved.",
             kEditWindow);
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Failed);
  EXPECT_TRUE(design->Changed);
  EXPECT_EQ(ReadBytes(file), bytes);
  // A design found before the remainder is still overwritten in place.
  auto atoll = Design("Atoll", file);
  ExpectOverwrite(MessageAnswer::Yes, "Atoll");
  EXPECT_EQ(Save(desktop_, *atoll, file), SaveResult::Saved);
  // Still 303 bytes: overwriting neither cuts off the remainder nor adds a record.
  EXPECT_EQ(ReadBytes(file).size(), bytes.size());
}

TEST_F(MechFileSave, TargetThatCannotBeWrittenKeepsChanged) {
  // A directory under the target's name cannot be opened as a file for writing, which forces the
  // failure without relying on permissions.
  std::filesystem::create_directory(folder_ / "DIR.MEC");
  auto design = Design("Wash", File("DIR.MEC"));
  ExpectStop("Could not save the mech to " + File("DIR.MEC") + ".", kEditWindow);
  EXPECT_EQ(Save(desktop_, *design, File("DIR.MEC")), SaveResult::Failed);
  EXPECT_TRUE(design->Changed);

  // The folder GONE is never created, and Save is expected to report the failure rather than make
  // the folder.
  const auto missingFolder = File("GONE/NEW.MEC");
  auto lost = Design("Wash", missingFolder);
  ExpectStop("Could not save the mech to " + missingFolder + ".", kEditWindow);
  EXPECT_EQ(Save(desktop_, *lost, missingFolder), SaveResult::Failed);
  EXPECT_TRUE(lost->Changed);
}

TEST_F(MechFileSave, ReadOnlyFileIsNotWritten) {
  const auto file = File("RO.MEC");
  const auto original = FileOf(std::vector{PlainRecord("Atoll")});
  WriteBytes(file, original);
  // Where write protection cannot be set up, the test is skipped, as Save would then succeed and
  // the expectations below would mean nothing.
  if (!ProtectFromWriting(file)) GTEST_SKIP() << "no way to protect a file here";
  auto design = Design("Wash", file);
  ExpectStop("Could not save the mech to " + file + ".", kEditWindow);
  EXPECT_EQ(Save(desktop_, *design, file), SaveResult::Failed);
  EXPECT_TRUE(design->Changed);
  EXPECT_EQ(ReadBytes(file), original);
}

}  // namespace
}  // namespace torva
