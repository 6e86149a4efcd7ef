// The main window's commands: its caption and menu, the commands that need an active edit window,
// which window is active after one closes, the command line, File > Open, Help and About.

#include "shell_fixture.h"

#include "shell/main_menu.h"

namespace torva {
namespace {

using namespace torva::testing;

using MainWindowCommands = ShellTest;

// StartWith gets an empty argument list here, so the caption ends in TORVA.MEC, the name
// MechFileFromArguments returns when no file is given.
TEST_F(MainWindowCommands, CaptionMenuAndPlaceAreThoseOfTheMainWindow) {
  StartWith({});
  const MainWindow& main = Program().Main();
  EXPECT_EQ(main.Caption(), "Torva 3.0b  [TORVA.MEC]");
  ASSERT_TRUE(main.Geometry().has_value());
  EXPECT_EQ(main.Geometry()->X, 50);
  EXPECT_EQ(main.Geometry()->Y, 50);
  EXPECT_EQ(main.Geometry()->Width, 350);
  EXPECT_EQ(main.Geometry()->Height, 190);

  const auto& menus = main.Template().Menus;
  std::vector<std::string> bar;
  std::vector<std::pair<int, std::string>> items;
  // Collects the bar titles and, in one flat list running through the menus in bar order, the id
  // and text of the visible items. Hidden items are skipped, so the expected list holds what a
  // user can see. Entries with id 0 and no text are kept, which fixes their positions too.
  for (const MenuSpec& menu : menus) {
    bar.push_back(menu.Text);
    for (const MenuItemSpec& item : menu.Items) {
      if (!item.Hidden) items.emplace_back(item.Id, item.Text);
    }
  }
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Mech", "&Config", "&Window", "&Help"}));
  EXPECT_TRUE(menus.back().AtRightEnd);
  const std::vector<std::pair<int, std::string>> expected{
      {105, "&Open..."}, {0, ""}, {103, "E&xit"},
      {101, "&New..."}, {102, "&Open..."}, {111, "&Save"}, {113, "&Close"}, {106, "&Delete..."},
      {0, ""}, {115, "&Undo"}, {116, "&Redo"},
      {0, ""}, {112, "&Print"}, {114, "Print Pre&view"}, {110, "&Multi-Print"},
      {108, "&Settings..."}, {109, "Save Settings on E&xit"},
      {117, "&Cascade"}, {118, "&Tile"}, {119, "&Next"}, {0, ""},
      {107, "&Contents"}, {0, ""}, {104, "&About..."}};
  // Both order and ids count here. Two items share the text "&Open...", and their ids tell them
  // apart: 105 chooses a file under File, 102 opens designs under Mech.
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(main.IsMenuItemChecked(kCommandSaveSettingsOnExit));
}

// An empty list and an empty first word both fall back to TORVA.MEC, and a second word is ignored.
// The last part sends the same two words through a real start, so that the state and the caption
// are shown to use the same rule.
TEST_F(MainWindowCommands, TheFirstWordOfTheCommandLineIsTheMechFile) {
  EXPECT_EQ(MechFileFromArguments({}), "TORVA.MEC");
  EXPECT_EQ(MechFileFromArguments({""}), "TORVA.MEC");
  EXPECT_EQ(MechFileFromArguments({"LANCE.MEC", "OTHER.MEC"}), "LANCE.MEC");
  StartWith({"LANCE.MEC", "OTHER.MEC"});
  EXPECT_EQ(Program().State().CurrentMechFile, "LANCE.MEC");
  EXPECT_EQ(Program().Main().Caption(), "Torva 3.0b  [LANCE.MEC]");
}

// Start opens no edit window, so these four commands have nothing to act on. They must return
// quietly: no print dialog, no message, and no mech file created by Save.
TEST_F(MainWindowCommands, CommandsOnTheActiveWindowDoNothingWithoutOne) {
  Start();
  for (int command : {kCommandSaveMech, kCommandCloseMech, kCommandPrint, kCommandPrintPreview}) {
    Main().Menu(command);
  }
  EXPECT_TRUE(desktop_.PrintDialogs().empty());
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
  // The one window left is the main window, so Close did not fall back to closing it for want of
  // an edit window.
  EXPECT_EQ(desktop_.OpenWindows().size(), 1u);
  EXPECT_TRUE(Program().Main().IsOpen());
  EXPECT_FALSE(std::filesystem::exists(MechFile()));
}

TEST_F(MainWindowCommands, TheCommunicationCommandReachesItsHook) {
  std::vector<std::string> calls;
  // The hook records its call instead of opening a window. Comparing the whole vector shows that
  // it ran exactly once.
  Start({.OpenCommunicationWindow = [&] { calls.push_back("comm"); }});
  // Command 1 has no menu item; it comes from elsewhere.
  Program().Main().OnCommand(kCommandOpenCommunication);
  EXPECT_EQ(calls, (std::vector<std::string>{"comm"}));
}

// Three windows are open and the third is active. Closing it makes the first one active, not the
// second, although the second was opened more recently.
TEST_F(MainWindowCommands, ClosingTheActiveWindowMakesTheOldestActive) {
  Start();
  EditSessionWindow* first = NewDesign();
  EditSessionWindow* second = NewDesign();
  NewDesign();
  Main().Menu(kCommandCloseMech);
  EXPECT_EQ(Windows(), (std::vector<EditSessionWindow*>{first, second}));
  EXPECT_EQ(Active(), first);

  // Activating the second window by hand makes it the target of the next Close, so the first
  // remains and becomes active again.
  Edit(second).Activate();
  EXPECT_EQ(Active(), second);
  Main().Menu(kCommandCloseMech);
  EXPECT_EQ(Active(), first);
}

// Minimising the active window hands activity to another one, and the next command must follow.
// The first window is activated and minimised, the second becomes active, and Close therefore
// removes the second. After that the third is active, although the minimised first window is
// older.
TEST_F(MainWindowCommands, AfterAMinimiseMechCommandsActOnTheWindowInFront) {
  Start();
  EditSessionWindow* first = NewDesign();
  EditSessionWindow* second = NewDesign();
  EditSessionWindow* third = NewDesign();
  Edit(first).Activate();
  Edit(first).Minimize();
  EXPECT_EQ(Active(), second);
  Main().Menu(kCommandCloseMech);
  EXPECT_EQ(Windows(), (std::vector<EditSessionWindow*>{first, third}));
  EXPECT_EQ(Active(), third);
}

TEST_F(MainWindowCommands, EditWindowsLiveInTheMainWindowWhichTakesTheKeyboardAfterOneCloses) {
  Start();
  const WorkspaceRoom room = desktop_.RoomOf(Program().Main());
  // The layout is compared by address, so the room must point at the very template that
  // EditBoxTemplate returns; an equal copy would fail.
  EXPECT_EQ(room.Layout, &EditBoxTemplate());
  EXPECT_EQ(room.FontPoints, 8);
  EditSessionWindow* first = NewDesign();
  EditSessionWindow* second = NewDesign();
  EXPECT_TRUE(desktop_.IsChild(*first));
  EXPECT_EQ(desktop_.OwnerOf(*second), Program().Main().Id());
  EXPECT_EQ(desktop_.TopWindow(), second);
  Edit(second).Close();
  // The active edit window and the window holding the keyboard are separate things. After the
  // close, commands act on the first window while the main window is on top.
  EXPECT_EQ(Active(), first);
  EXPECT_EQ(desktop_.TopWindow(), &Program().Main());
  // So do the modal dialogs of the main window.
  EditSessionWindow* third = NewDesign();
  EXPECT_EQ(desktop_.TopWindow(), third);
  // The script has to be queued before the command, because the modal dialog opens, runs the
  // script and closes within that one Menu call.
  desktop_.ExpectDialog("About", [](Driver& about) { about.PressEnter(); });
  Main().Menu(kCommandAbout);
  EXPECT_EQ(desktop_.TopWindow(), &Program().Main());
}

// The same question is answered twice: No keeps the window open and active, Yes closes it and
// leaves no active window at all.
TEST_F(MainWindowCommands, CloseAsksBeforeLosingChanges) {
  Start();
  EditSessionWindow* window = ChangedDesign();
  desktop_.ExpectMessage({.Text = "You are about to CANCEL and lose any changes you may have made.",
                          .Caption = "CANCEL button",
                          .Answer = MessageAnswer::No});
  Main().Menu(kCommandCloseMech);
  EXPECT_EQ(Active(), window);
  desktop_.ExpectMessage({.Text = "You are about to CANCEL and lose any changes you may have made.",
                          .Answer = MessageAnswer::Yes});
  Main().Menu(kCommandCloseMech);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(MainWindowCommands, FileOpenRewritesTheCaptionEvenWhenCancelled) {
  Start();
  // An empty optional plays the part of a cancelled file dialog.
  desktop_.ExpectFileDialog(std::nullopt);
  // Without this different caption the test could not tell a rewritten caption from one left
  // alone, since cancelling keeps the same file name.
  Program().Main().SetCaption("something else");
  Main().Menu(kCommandChooseMechFile);
  EXPECT_EQ(Program().Main().Caption(), "Torva 3.0b  [" + MechFile() + "]");
  EXPECT_EQ(Program().State().CurrentMechFile, MechFile());
  ASSERT_EQ(desktop_.FileDialogs().size(), 1u);
  EXPECT_EQ(desktop_.FileDialogs()[0].Title, "Choose a file that contains mechs to open");

  // Choosing a file changes the state and the caption but creates nothing on disk, as the last
  // check shows.
  desktop_.ExpectFileDialog(MechFile("LANCE.MEC"));
  Main().Menu(kCommandChooseMechFile);
  EXPECT_EQ(Program().Main().Caption(), "Torva 3.0b  [" + MechFile("LANCE.MEC") + "]");
  EXPECT_EQ(Program().State().CurrentMechFile, MechFile("LANCE.MEC"));
  EXPECT_FALSE(std::filesystem::exists(MechFile("LANCE.MEC")));
}

TEST_F(MainWindowCommands, HelpOpensTheHelpFileAtItsIndex) {
  helpFile_ = FindShareFile({}, TORVA_SOURCE_SHARE_DIR, kHelpFileInShare);
  // FindShareFile returns an empty path when it finds nothing, so this stops the test early if the
  // source tree lacks the help file.
  ASSERT_FALSE(helpFile_.empty());
  Start();
  Main().Menu(kCommandHelpContents);
  EXPECT_EQ(desktop_.HelpRequests(), std::vector<std::string>{helpFile_.string()});
}

// helpFile_ is left unset here, so the request carries the bare file name instead of a full path.
TEST_F(MainWindowCommands, WithoutAHelpFileOfItsOwnHelpAsksForItsName) {
  Start();
  Main().Menu(kCommandHelpContents);
  EXPECT_EQ(desktop_.HelpRequests(), std::vector<std::string>{"MECHHELP.HLP"});
}

TEST_F(MainWindowCommands, FindsShareFilesWhereAnInstallOrTheSourceTreePutsThem) {
  const auto bin = folder_ / "bin";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(folder_ / "share" / "torva");
  // The folders exist but the help file does not yet, so the search must look for the file itself
  // and return an empty path.
  EXPECT_EQ(FindShareFile(bin, {}, kHelpFileInShare), std::filesystem::path());
  WriteBytes(folder_ / "share" / "torva" / "MECHHELP.HLP", {'<', 'p', '>'});
  // The second folder does not exist, so the file can be found only by way of bin, in the share
  // folder beside it.
  EXPECT_EQ(FindShareFile(bin, "/nonexistent", kHelpFileInShare),
            std::filesystem::weakly_canonical(folder_ / "share" / "torva" / "MECHHELP.HLP"));
  // The folder "elsewhere" is not created, so the search has to end at the source tree's copy,
  // even though the one written above is still there.
  EXPECT_EQ(FindShareFile(folder_ / "elsewhere", TORVA_SOURCE_SHARE_DIR, kHelpFileInShare),
            std::filesystem::weakly_canonical(std::filesystem::path(TORVA_SOURCE_SHARE_DIR) / "torva" /
                                              "MECHHELP.HLP"));
}

TEST_F(MainWindowCommands, AboutClosesOnEveryCommandAndUsesTheProgramColours) {
  Start();
  // Scheme 1 makes edit windows give up their own colours, as the next test shows. The About box
  // must still report a black background under it.
  Program().State().Config.SetColorScheme(1);
  for (bool escape : {false, true}) {
    desktop_.ExpectDialog("About", [escape](Driver& d) {
      EXPECT_EQ(d.Target().Caption(), "About...");
      EXPECT_EQ(d.Target().Template().Width, 185);
      EXPECT_EQ(d.Target().Template().Height, 142);
      EXPECT_EQ(d.Target().Template().DefaultButton(), 101);
      const ControlSpec& title = d.Target().Template().Controls.front();
      EXPECT_EQ(title.Text, "Torva 3.0b");
      EXPECT_TRUE(HasFlag(title.Flags, ControlFlags::AlignCenter));
      EXPECT_EQ(d.Target().Template().Find(101)->Text, "&OK");
      const auto colors = d.Target().ColorsFor(ColorTarget::Dialog, kNoControl);
      // A failed ASSERT returns from this lambda only, not from the test, and it works here
      // because the lambda returns void.
      ASSERT_TRUE(colors.has_value());
      EXPECT_EQ(colors->Background, (Rgb{0, 0, 0}));
      if (escape) d.PressEscape();
      else d.PressEnter();
    });
    Main().Menu(kCommandAbout);
  }
}

TEST_F(MainWindowCommands, TheBackgroundFollowsTheColourSettingOfTheStartOnly) {
  Start();
  EditSessionWindow* open = NewDesign();
  // Confirms that the edit window has its own colours at first, so that the empty result further
  // down is a real change.
  ASSERT_TRUE(open->ColorsFor(ColorTarget::Static, kTonnageField).has_value());
  const auto blue = Program().Main().ColorsFor(ColorTarget::Dialog, kNoControl);
  ASSERT_TRUE(blue.has_value());
  EXPECT_EQ(blue->Background, (Rgb{0, 0, 255}));
  desktop_.ExpectDialog("Settings", [](Driver& d) {
    d.Click(108);
    d.Press(104);
  });
  Main().Menu(kCommandSettings);
  EXPECT_EQ(Program().State().Config.ColorScheme(), 1);
  // The main window settled its background at the start, so it still answers blue although the
  // scheme is now 1.
  EXPECT_EQ(Program().Main().ColorsFor(ColorTarget::Dialog, kNoControl), blue);
  // An edit window already open takes the system colours at its next repaint.
  EXPECT_EQ(open->ColorsFor(ColorTarget::Static, kTonnageField), std::nullopt);

  // A program started with the system colours keeps the system's background.
  std::vector<std::uint8_t> systemColours(1024, 0);
  // These bytes open a settings file of 1024 bytes, the size StoreSettings writes; the rest stays
  // zero. Bytes 3 to 5 are the sort keys, here 1, 0 and 0.
  const std::uint8_t head[] = {0, 1, 1, 1, 0, 0, 8, 8};
  std::copy(std::begin(head), std::end(head), systemColours.begin());
  WriteBytes(folder_ / "TORVA.CFG", systemColours);
  // The file must be written before this second Start, since the main window takes its background
  // from the settings found at that moment.
  Start();
  EXPECT_EQ(Program().Main().ColorsFor(ColorTarget::Dialog, kNoControl), std::nullopt);
}

// The size chosen in Settings reaches windows opened later: the first keeps 8 points, the second
// gets 12.
TEST_F(MainWindowCommands, NewWindowsTakeTheEditWindowSizeSetAfterThem) {
  Start();
  EditSessionWindow* before = NewDesign();
  desktop_.ExpectDialog("Settings", [](Driver& d) {
    d.Select(109, "12");
    d.Press(104);
  });
  Main().Menu(kCommandSettings);
  EditSessionWindow* after = NewDesign();
  EXPECT_EQ(desktop_.FontPointsOf(*before), 8);
  EXPECT_EQ(desktop_.FontPointsOf(*after), 12);
}

}  // namespace
}  // namespace torva
