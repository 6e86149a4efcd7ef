// How the program ends: the close question asked only when some edit window holds changes, File >
// Exit asking the same, and the settings written at the end (or a message when they cannot be).

#include "shell_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

using ProgramEnd = ShellTest;

// Covers both ways of having nothing to lose: no edit window at all, then two that were never
// changed.
TEST_F(ProgramEnd, ClosingWithNoOrOnlyUnchangedWindowsAsksNothing) {
  Start();
  Main().Close();
  EXPECT_TRUE(Ended());
  EXPECT_EQ(desktop_.QuitCode(), 0);

  Start();
  NewDesign();
  NewDesign();
  Main().Close();
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(ProgramEnd, OneChangedWindowAsksOnceAndNoKeepsEverythingOpen) {
  Start();
  NewDesign();
  // The changed window lies between two unchanged ones and is not the active one, so the question
  // must depend on all windows and not just on the one in front.
  ChangedDesign();
  NewDesign();
  ExpectEndQuestion(MessageAnswer::No);
  Main().Close();
  // After No there must be no quit code at all; an open main window alone would not show that the
  // end was called off.
  EXPECT_FALSE(desktop_.QuitCode().has_value());
  EXPECT_TRUE(Program().Main().IsOpen());
  ASSERT_EQ(Windows().size(), 3u);
  for (EditSessionWindow* window : Windows()) EXPECT_TRUE(desktop_.IsOpen(window));

  ExpectEndQuestion(MessageAnswer::Yes);
  Main().Close();
  EXPECT_TRUE(Ended());
  // One question for each attempt to close: the No is not remembered, and the Yes is not followed
  // by another question.
  EXPECT_EQ(desktop_.MessageBoxes().size(), 2u);
}

TEST_F(ProgramEnd, FileExitAsksTheCloseQuestionWhenSomeWindowHasChanges) {
  Start();
  NewDesign();
  Main().Menu(kCommandExit);
  EXPECT_TRUE(Ended());
  EXPECT_TRUE(desktop_.MessageBoxes().empty());

  Start();
  ChangedDesign();
  ExpectEndQuestion(MessageAnswer::No);
  Main().Menu(kCommandExit);
  EXPECT_TRUE(Program().Main().IsOpen());
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_TRUE(desktop_.IsOpen(Windows().front()));

  ExpectEndQuestion(MessageAnswer::Yes);
  Main().Menu(kCommandExit);
  EXPECT_TRUE(Ended());
}

TEST_F(ProgramEnd, SettingsAreWrittenAtTheEndWhenTheMenuItemIsChecked) {
  Start();
  // The folder is fresh and holds no settings file, so this is the state a first run starts with.
  EXPECT_TRUE(Program().Main().IsMenuItemChecked(kCommandSaveSettingsOnExit));
  Main().Menu(kCommandExit);
  // The fixture opens the program without calling Run(), so the test asks for the writing itself
  // once Exit has been chosen.
  Program().StoreSettings();
  const auto written = ReadBytes(folder_ / "TORVA.CFG");
  ASSERT_EQ(written.size(), 1024u);
  // In order: heat-sink placement, colour scheme, version, three sort keys, and the sizes of the
  // edit and equipment windows.
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 8),
            (std::vector<std::uint8_t>{0, 0, 1, 1, 0, 0, 8, 8}));
}

TEST_F(ProgramEnd, UncheckingSaveSettingsLeavesTheFileAsItWas) {
  // Byte 2 is the version and has to be 1, or the sort keys would be reset. The sizes of 12 differ
  // from the default 8, so the check after Start() shows that the file was read.
  std::vector<std::uint8_t> original(1024, 0);
  original[2] = 1;
  original[6] = original[7] = 12;
  WriteBytes(folder_ / "TORVA.CFG", original);
  Start();
  EXPECT_EQ(Program().State().Config.EditWindowSize(), 12);
  Main().Menu(kCommandSaveSettingsOnExit);
  EXPECT_FALSE(Program().Main().IsMenuItemChecked(kCommandSaveSettingsOnExit));
  // Picks an edit window size of 5, so a write at the end would turn byte 6 from 12 into 5 and the
  // comparison with the original would fail.
  desktop_.ExpectDialog("Settings", [](Driver& d) {
    d.Select(109, "5");
    d.Press(104);
  });
  Main().Menu(kCommandSettings);
  Main().Menu(kCommandExit);
  Program().StoreSettings();
  EXPECT_EQ(ReadBytes(folder_ / "TORVA.CFG"), original);

  // Checking it again brings the writing back.
  Start();
  // Off and on again. That this ends checked shows that the new run started checked: the unchecked
  // state of the run before was not carried over.
  Main().Menu(kCommandSaveSettingsOnExit);
  Main().Menu(kCommandSaveSettingsOnExit);
  EXPECT_TRUE(Program().Main().IsMenuItemChecked(kCommandSaveSettingsOnExit));
  EXPECT_TRUE(Program().State().Config.SaveSettingsOnExit());
}

TEST(ProgramEndUnwritable, ASettingsFileThatCannotBeWrittenGivesAMessageAndTheProgramEnds) {
  TempFolder folder;
  if (!ProtectFromWriting(folder.path())) GTEST_SKIP() << "cannot protect a folder here";
  ScriptDesktop desktop;
  std::vector<std::string> failures;
  desktop.SetFailureHandler([&](const std::string& message) { failures.push_back(message); });
  Forgebay program(desktop, StartOptions{.StartFolder = folder.path()});
  program.Open();
  Driver(desktop, program.Main()).Menu(kCommandExit);
  // Exit has been chosen before Run() is called, and failing to write the settings does not change
  // the exit code.
  EXPECT_EQ(program.Run(), 0);
  ASSERT_EQ(desktop.MessageBoxes().size(), 1u);
  const MessageBoxRequest& box = desktop.MessageBoxes()[0];
  // rfind with position 0 finds the text only at the very start, so this tests a prefix and leaves
  // the rest of the message open.
  EXPECT_EQ(box.Text.rfind("Could not save the settings to " + (folder / "TORVA.CFG").string(), 0), 0u)
      << box.Text;
  EXPECT_EQ(box.Icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.Buttons, MessageButtons::Ok);
  EXPECT_FALSE(std::filesystem::exists(folder / "TORVA.CFG"));
}

}  // namespace
}  // namespace torva
