// Mech > Open, Save and Delete from the main window: designs opened through the chooser in list
// order (a damaged one refused with its reason), the save questions, and deleting asked per design.

#include "shell_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

// Drives the Mech menu through the main window. The helpers queue an expected dialog or message
// together with its answer, so they must be called before the command that brings it up, in the
// order in which the questions appear.
class MechCommands : public ShellTest {
 protected:
  // The name of the stored design ends the message. It defaults to Raven, the name the save tests
  // type.
  void ExpectOverwrite(MessageAnswer answer, const std::string& stored = "Raven") {
    desktop_.ExpectMessage({.Text = "You are about to overwrite an existing mech.  Continue???\n" + stored,
                            .Caption = "Warning",
                            .Icon = MessageIcon::Exclamation,
                            .Buttons = MessageButtons::YesNo,
                            .Answer = answer});
  }
  // Yes saves to the current file, No to the file the design came from, and Cancel saves nowhere.
  void ExpectSaveOption(const std::string& current, const std::string& original, MessageAnswer answer) {
    desktop_.ExpectMessage({.Text = "Would you like to save this mech in the current file-Yes (" + current +
                                    ") or it's original file-No (" + original + ").",
                            .Caption = "Save Option",
                            .Icon = MessageIcon::Question,
                            .Buttons = MessageButtons::YesNoCancel,
                            .Answer = answer});
  }
  // Picks these lines of the chooser and presses OK.
  void ExpectChoice(std::vector<int> lines) {
    // The lines are captured by value because the script runs after this helper has returned, when
    // its parameter no longer exists.
    desktop_.ExpectDialog("ChooseMech", [lines](Driver& d) {
      for (int line : lines) d.Toggle(101, line);
      d.Press(102);
    });
  }
  static std::string NameOf(const EditSessionWindow* window) { return window->Session().MechName; }
};

// The first save creates the file without asking, since there is no Raven to overwrite, and clears
// the Changed mark.
TEST_F(MechCommands, SaveWritesTheActiveDesignAndAsksBeforeOverwriting) {
  Start();
  EditSessionWindow* window = NewDesign();
  Edit(window).Type(kNameBox, "Raven");
  Main().Menu(kCommandSaveMech);
  EXPECT_EQ(NamesIn(MechFile()), std::vector<std::string>{"Raven"});
  EXPECT_FALSE(window->Session().Changed);

  // Raising the tonnage marks the design as changed and makes its record differ from the stored
  // one, so the byte comparisons below can tell a refused save from a completed one.
  Edit(window).SpinUp(kTonnageSpin);
  const auto stored = ReadBytes(MechFile());
  ExpectOverwrite(MessageAnswer::No);
  Main().Menu(kCommandSaveMech);
  EXPECT_EQ(ReadBytes(MechFile()), stored);
  EXPECT_TRUE(window->Session().Changed);

  ExpectOverwrite(MessageAnswer::Yes);
  Main().Menu(kCommandSaveMech);
  // One name in the list shows that the record was replaced and not added a second time; the
  // differing bytes show that the new tonnage was written.
  EXPECT_EQ(NamesIn(MechFile()), std::vector<std::string>{"Raven"});
  EXPECT_NE(ReadBytes(MechFile()), stored);
  EXPECT_FALSE(window->Session().Changed);
}

TEST_F(MechCommands, SaveAsksWhichFileOnceTheCurrentFileIsAnother) {
  Start();
  EditSessionWindow* window = NewDesign();
  Edit(window).Type(kNameBox, "Raven");
  // The design was made while MechFile() was current. Switching files afterwards makes its
  // original file and the current one differ, which is what brings up the question.
  desktop_.ExpectFileDialog(MechFile("LANCE.MEC"));
  Main().Menu(kCommandChooseMechFile);

  ExpectSaveOption(MechFile("LANCE.MEC"), MechFile(), MessageAnswer::Cancel);
  Main().Menu(kCommandSaveMech);
  // Cancel must leave the folder empty, with neither of the two files created.
  EXPECT_TRUE(folder_.Names().empty());

  ExpectSaveOption(MechFile("LANCE.MEC"), MechFile(), MessageAnswer::Yes);
  Main().Menu(kCommandSaveMech);
  EXPECT_EQ(NamesIn(MechFile("LANCE.MEC")), std::vector<std::string>{"Raven"});

  // No overwrite question is expected, because the original file does not hold a Raven yet; the
  // save before this went to LANCE.MEC.
  ExpectSaveOption(MechFile("LANCE.MEC"), MechFile(), MessageAnswer::No);
  Main().Menu(kCommandSaveMech);
  EXPECT_EQ(NamesIn(MechFile()), std::vector<std::string>{"Raven"});

  // Saving never changes the file a design belongs to: the question comes again.
  ExpectSaveOption(MechFile("LANCE.MEC"), MechFile(), MessageAnswer::Yes);
  // LANCE.MEC already holds Raven from the earlier save, so the overwrite question follows once
  // the file has been picked.
  ExpectOverwrite(MessageAnswer::Yes);
  Main().Menu(kCommandSaveMech);
}

// The name is checked before anything is written, so a refused save does not leave an empty file
// behind.
TEST_F(MechCommands, SaveRefusesAnUnnamedDesign) {
  Start();
  NewDesign();
  desktop_.ExpectMessage({.Text = "You must give the mech a name before you can save it.",
                          .Caption = "Correct and try again."});
  Main().Menu(kCommandSaveMech);
  EXPECT_FALSE(std::filesystem::exists(MechFile()));
}

TEST_F(MechCommands, OpenMakesOneWindowPerChosenDesignInListOrderAndRefusesADamagedOne) {
  WriteBytes(MechFile(), FileOf(std::vector{PlainRecord("Wash", 20), PlainRecord("Broken", 7),
                                            PlainRecord("Atoll", 100)}));
  Start();
  ExpectChoice({2, 0, 1});  // Atoll, Broken, Wash
  desktop_.ExpectMessage({.Text = "This mech can not be opened: damaged design: MechTonnage 7.",
                          .Icon = MessageIcon::Error});
  Main().Menu(kCommandOpenMech);
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_EQ(NameOf(Windows()[0]), "Atoll");
  EXPECT_EQ(NameOf(Windows()[1]), "Wash");
  EXPECT_EQ(Windows()[0]->Session().MechTonnage, 100);
  // The window opened last ends up active, as with new designs.
  EXPECT_EQ(Active(), Windows()[1]);
  for (EditSessionWindow* window : Windows()) {
    EXPECT_FALSE(window->Session().Changed);
    EXPECT_EQ(window->Caption(), NameOf(window) + " - Mech Edit Session from " + MechFile());
  }
}

TEST_F(MechCommands, DeleteAsksOncePerChosenDesignInListOrder) {
  WriteBytes(MechFile(), FileOf(std::vector{PlainRecord("Wash"), PlainRecord("Atoll"),
                                            PlainRecord("Locket"), PlainRecord("Crab")}));
  Start();
  // By name the lines are Atoll, Crab, Locket and Wash, so these clicks pick Wash, Atoll and
  // Locket. The questions still come as Atoll, Locket, Wash.
  ExpectChoice({3, 0, 2});
  for (const auto& [name, answer] : std::vector<std::pair<std::string, MessageAnswer>>{
           {"Atoll", MessageAnswer::Yes}, {"Locket", MessageAnswer::No}, {"Wash", MessageAnswer::Yes}}) {
    desktop_.ExpectMessage({.Text = "Are you sure you want to delete the mech, " +
                                    std::string(NameKey::Of(name).view()) + "?\n",
                            .Caption = "Delete confirmation",
                            .Owner = Program().Main().Id(),
                            .Answer = answer});
  }
  Main().Menu(kCommandDeleteMech);
  // Locket was kept by its No and Crab was not chosen. Both stay in the order of the file, where
  // Locket comes first.
  EXPECT_EQ(NamesIn(MechFile()), (std::vector<std::string>{"Locket", "Crab"}));
}

// The order is changed in the chooser of Open, which is then cancelled, and the chooser of Delete
// must show it all the same. The keys belong to the run, not to one dialog.
TEST_F(MechCommands, TheChoosersSortOrderHoldsForTheRestOfTheRun) {
  WriteBytes(MechFile(), FileOf(std::vector{PlainRecord("Wash", 20), PlainRecord("Atoll", 100),
                                            PlainRecord("Locket", 20)}));
  Start();
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    d.Press(104);
    d.Press(103);
  });
  desktop_.ExpectDialog("SortFieldsBox", [](Driver& d) {
    d.Select(101, "Tonnage");
    d.Select(102, "Name");
    d.Click(104);
    d.Click(109);
    d.Press(107);
  });
  Main().Menu(kCommandOpenMech);
  desktop_.ExpectDialog("ChooseMech", [](Driver& d) {
    // Tonnage falls first, so Atoll with 100 leads. Locket and Wash both weigh 20, and the second
    // key, the name, puts Locket ahead.
    EXPECT_EQ(d.Items(101)[0].substr(0, 5), "Atoll");
    EXPECT_EQ(d.Items(101)[1].substr(0, 6), "Locket");
    d.Press(103);
  });
  Main().Menu(kCommandDeleteMech);
  Main().Menu(kCommandExit);
  Program().StoreSettings();
  const auto settings = ReadBytes(folder_ / "TORVA.CFG");
  ASSERT_EQ(settings.size(), 1024u);
  // The file is read as unsigned bytes, in which -2 appears as 254; the cast brings back the sign
  // that marks a falling order. The next two bytes hold the name key, 1, and an unused key, 0.
  EXPECT_EQ(static_cast<std::int8_t>(settings[3]), -2);
  EXPECT_EQ(settings[4], 1);
  EXPECT_EQ(settings[5], 0);
}

}  // namespace
}  // namespace torva
