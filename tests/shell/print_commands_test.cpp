// Mech > Print, Print Preview and Multi-Print from the main window: the overweight refusal, the
// name box on the sheet, the print dialog's owner, designer heat-sink placement asked through
// the placement dialog once per copy, the preview bound to the edit window's design, and
// multi-print in list order past a damaged design, handing the focus back to the main window.

#include "editor/equipment_box.h"
#include "editor/heat_sink_box.h"
#include "platform/script/recording_printer.h"
#include "sheets/print_preview.h"
#include "shell/multi_print_dialog.h"
#include "shell/print_commands.h"
#include "shell_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

// Adds to ShellTest a writer for the mech file, a way to open a stored design, and the printer
// that a scripted print dialog hands to the program. Answers to dialogs and messages are queued on
// the desktop before the menu command that needs them; afterwards the tests compare what printer_
// and the desktop have recorded.
class PrintCommandsTest : public ShellTest {
 protected:
  // Writes to MechFile(), the same path that Start() puts on the command line, so the tests call
  // it before Start().
  void WriteDesigns(const std::vector<MECH_INFO_STRUCT_3>& records) { WriteBytes(MechFile(), FileOf(records)); }
  // Opens the design at the zero-based row line of the chooser. The script has to be queued before
  // the menu command, since that command brings up the dialog; the result is whatever edit window
  // is active afterwards.
  EditSessionWindow* OpenStored(int line) {
    desktop_.ExpectDialog("ChooseMech", [line](Driver& d) {
      d.Toggle(101, line);
      d.Press(102);
    });
    Main().Menu(kCommandOpenMech);
    return Active();
  }
  RecordingPrinter printer_;
};

TEST_F(PrintCommandsTest, AnOverweightDesignIsNeitherPrintedNorPreviewed) {
  Start();
  EditSessionWindow* window = NewDesign();
  for (int sink = 0; sink < 8; ++sink) Edit(window).SpinUp(kHeatSinkSpin);  // eight tons more on ten
  // Makes sure the design really is overweight, as the refusals below depend on it.
  ASSERT_LT(window->Session().MechTonnage, window->Session().Totals.TotalTons);
  // Both commands must give the same refusal, owned by the edit window and not by the main window.
  // One message is queued for each pass.
  for (int command : {kCommandPrint, kCommandPrintPreview}) {
    desktop_.ExpectMessage({.Text = "Your mech tonnage exceeds design tonnage.",
                            .Caption = "Can not print illegal mech.",
                            .Icon = MessageIcon::Error,
                            .Buttons = MessageButtons::Ok,
                            .Owner = window->Id()});
    Main().Menu(command);
  }
  // No print dialog was queued either: the refusal has to come before the dialog opens and before
  // a preview is made.
  EXPECT_TRUE(desktop_.PrintDialogs().empty());
  EXPECT_TRUE(Program().Printing().Previews().OpenWindows().empty());
}

TEST_F(PrintCommandsTest, PrintPutsTheNameAsTypedOnEveryCopy) {
  WriteDesigns({PlainRecord("Lancer")});
  Start();
  EditSessionWindow* window = OpenStored(0);
  // The new name is only typed, not saved, so the file still says "Lancer" and the sheets can only
  // get "Lancer Prime" from the box.
  Edit(window).Type(kNameBox, "Lancer Prime");
  // Two copies come out as two documents, so the name is expected twice in Printed().
  desktop_.ExpectPrintDialog(2, printer_);
  Main().Menu(kCommandPrint);
  ASSERT_EQ(desktop_.PrintDialogs().size(), 1u);
  EXPECT_EQ(desktop_.PrintDialogs()[0].Owner, window->Id());
  EXPECT_EQ(printer_.Printed(), (std::vector<std::string>{"Lancer Prime", "Lancer Prime"}));
  // The name has to stand in the text of the page too, not just in the list of printed names.
  EXPECT_NE(printer_.Documents()[0].Pages[0].find("Lancer Prime"), std::string::npos);

  desktop_.ExpectPrintDialogCancelled();
  Main().Menu(kCommandPrint);
  // The count is still the two documents of the first print: cancelling adds none, and no message
  // is shown about it.
  EXPECT_EQ(printer_.Documents().size(), 2u);
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(PrintCommandsTest, PreviewShowsTheActiveDesignUntilItsWindowCloses) {
  WriteDesigns({PlainRecord("Lancer")});
  Start();
  ASSERT_NE(OpenStored(0), nullptr);
  Main().Menu(kCommandPrintPreview);
  const std::vector<PreviewWindow*> open = Program().Printing().Previews().OpenWindows();
  ASSERT_EQ(open.size(), 1u);
  PreviewWindow* preview = open[0];
  EXPECT_EQ(preview->Caption(), "Lancer");
  // A preview opened from the menu belongs to the main window, although it shows the design of the
  // edit window. The equipment dialog's preview, in the next test, belongs to the dialog.
  EXPECT_EQ(desktop_.OwnerOf(*preview), Program().Main().Id());
  EXPECT_NE(desktop_.Picture(*preview)->RowText(3).find("Lancer"), std::string_view::npos);

  // The preview never outlives the design it shows.
  Main().Menu(kCommandCloseMech);
  EXPECT_FALSE(desktop_.IsOpen(preview));
  EXPECT_TRUE(Windows().empty());
}

TEST_F(PrintCommandsTest, TheEquipmentDialogsPreviewIsOwnedByTheDialog) {
  WriteDesigns({PlainRecord("Lancer")});
  Start();
  EditSessionWindow* window = OpenStored(0);
  // The script runs when the button press further down opens the dialog. An ASSERT that fails in
  // here leaves only the script, not the whole test.
  desktop_.ExpectDialog("EquipmentBox", [this](Driver& box) {
    ASSERT_TRUE(box.IsEnabled(kPreviewButton));
    box.Press(kPreviewButton);
    const std::vector<PreviewWindow*> open = Program().Printing().Previews().OpenWindows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(desktop_.OwnerOf(*open[0]), box.Target().Id());
    EXPECT_EQ(open[0]->Caption(), "Lancer");
    Driver preview(desktop_, *open[0]);
    preview.ReleaseKey(Key::Down);  // the preview takes input while the dialog runs
    EXPECT_EQ(preview.ScrollPos(kFrameVScrollBar), 11);
    // The preview is closed from its own menu while the dialog is still open; only then is the
    // dialog cancelled.
    preview.Menu(kPreviewExit);
    box.Press(kEquipmentCancelButton);
  });
  Edit(window).Press(kEquipmentButton);
  desktop_.Finish();
  EXPECT_TRUE(Program().Printing().Previews().OpenWindows().empty());
}

TEST_F(PrintCommandsTest, DesignerPlacementAsksThroughThePlacementDialogOncePerCopy) {
  WriteDesigns({PlainRecord("Lancer")});
  Start();
  // 1 is the value the settings dialog stores for manual placement. It is set here directly,
  // before the design is opened.
  Program().State().Config.SetHeatSinkPlacement(1);
  EditSessionWindow* window = OpenStored(0);
  Edit(window).Click(kDoubleHeatSinksBox);  // ten doubles, eight in the engine: two to place
  ASSERT_TRUE(window->Session().DoubleHeatSinks);
  desktop_.ExpectPrintDialog(2, printer_);
  // Each copy asks afresh, and each copy is printed with the placement chosen for it.
  const std::vector<std::vector<std::string>> placements{{"LT", "RT"}, {"RA", "RA"}};
  // Queues one message and one dialog for each copy, in the order the program must ask: the first
  // copy gets LT and RT, the second RA twice.
  for (const auto& codes : placements) {
    desktop_.ExpectMessage({.Text = kDesignerPlacementText, .Caption = "Heat Sinks", .Icon = MessageIcon::Information});
    // The codes are captured by value because the script runs from the print command below, after
    // this loop has ended.
    desktop_.ExpectDialog("HeatSink", [codes](Driver& box) {
      // Ten sinks less the eight in the engine leave 2. The second copy must show 2 again,
      // although the first has already placed both.
      EXPECT_EQ(box.Text(kHeatSinksToPlaceField), "2");
      for (const std::string& code : codes) {
        box.Select(kValidLocationList, code);
        box.Press(kAddHeatSinkButton);
      }
      EXPECT_EQ(box.Text(kHeatSinksLeftField), "0");
      box.Press(kHeatSinkOkButton);
    });
  }
  Main().Menu(kCommandPrint);
  desktop_.Finish();
  ASSERT_EQ(printer_.Printed(), (std::vector<std::string>{"Lancer", "Lancer"}));
  const auto& documents = printer_.Documents();
  EXPECT_NE(documents[0].Pages[0], documents[1].Pages[0]) << "each copy shows its own placement";
  // Next() steps through the places until it returns false. The design keeps the placement of the
  // last copy, RA and RA, not that of the first.
  std::vector<std::string> kept;
  LocationCode code;
  while (window->Session().HeatSinkPlaces.Next(code)) kept.emplace_back(code.view());
  EXPECT_EQ(kept, placements.back());
}

TEST_F(PrintCommandsTest, MultiPrintPrintsTheChosenDesignsInListOrder) {
  // A tonnage of 7 does not keep the design out of the list; it is refused only when it is opened
  // for printing.
  MECH_INFO_STRUCT_3 broken = PlainRecord("Broken");
  broken.MechTonnage = 7;
  // The file order differs from the list order on purpose. The list sorts by name without regard
  // to case: "alpha" comes before "Broken", which a plain byte comparison would put first.
  WriteDesigns({PlainRecord("Zeta", 80), PlainRecord("alpha", 20, 1), broken, PlainRecord("Mid", 55, 4)});
  Start();
  // Puts an edit window in front of the main window, so that the focus check at the end can fail.
  Main().Menu(kCommandNewMech);
  ASSERT_NE(desktop_.TopWindow(), &Program().Main());
  desktop_.ExpectDialog("MultipleChoice", [](Driver& d) {
    EXPECT_EQ(d.Target().Caption(), "Multiple mech choice.");
    // Rows are padded into columns: the tonnage is right-aligned, so 7 gets an extra space, and
    // the type fills twelve characters, so "Clan" is followed by eight spaces.
    EXPECT_EQ(d.Items(kMultiPrintList),
              (std::vector<std::string>{"alpha                  20 Clan        ", "Broken                  7 Inner Sphere",
                                        "Mid                    55 IS 4-legged ", "Zeta                   80 Inner Sphere"}));
    EXPECT_TRUE(d.IsEnabled(kMultiPrintOk));
    d.Press(kMultiPrintOk);  // nothing chosen: nothing happens
    EXPECT_TRUE(d.IsOpen());
    // Chosen from the bottom up as Zeta, Broken, alpha, yet printed as alpha, then Zeta, with the
    // message for Broken between them.
    for (int line : {3, 1, 0}) d.Toggle(kMultiPrintList, line);
    d.Press(kMultiPrintOk);
  });
  // One print dialog serves the whole run, however many designs are chosen. A second one would
  // have no answer queued.
  desktop_.ExpectPrintDialog(1, printer_);
  desktop_.ExpectMessage({.Text = "This mech can not be opened: damaged design: MechTonnage 7."});
  Main().Menu(kCommandMultiPrint);
  desktop_.Finish();
  ASSERT_EQ(desktop_.PrintDialogs().size(), 1u);
  EXPECT_EQ(desktop_.PrintDialogs()[0].Owner, kNoWindow);
  EXPECT_EQ(printer_.Printed(), (std::vector<std::string>{"alpha", "Zeta"}));
  // The two windows are the main window and the new design, so printing the stored designs leaves
  // no edit window of theirs behind.
  EXPECT_EQ(desktop_.OpenWindows().size(), 2u);  // the chooser has closed
  EXPECT_NE(Program().Printing().MultiPrintSession(), nullptr);
  // The keyboard goes back to the main window, not to the edit window in front before.
  EXPECT_EQ(desktop_.TopWindow(), &Program().Main());
}

TEST_F(PrintCommandsTest, MultiPrintStaysOpenAfterACancelledPrintDialogAndOffersNothingWithoutAFile) {
  WriteDesigns({PlainRecord("Lancer")});
  Start();
  desktop_.ExpectDialog("MultipleChoice", [this](Driver& d) {
    d.Toggle(kMultiPrintList, 0);
    // Queued from inside the chooser's script, as the print dialog opens while the chooser is
    // still running.
    desktop_.ExpectPrintDialogCancelled();
    d.Press(kMultiPrintOk);
    EXPECT_TRUE(d.IsOpen());
    d.Press(kMultiPrintCancel);
  });
  Main().Menu(kCommandMultiPrint);
  desktop_.Finish();

  // The file goes away while the program runs. The second chooser must come up empty instead of
  // showing the list of the first.
  std::filesystem::remove(MechFile());
  desktop_.ExpectDialog("MultipleChoice", [](Driver& d) {
    EXPECT_TRUE(d.Items(kMultiPrintList).empty());
    EXPECT_FALSE(d.IsEnabled(kMultiPrintOk));
    d.Press(kMultiPrintCancel);
  });
  Main().Menu(kCommandMultiPrint);
  EXPECT_TRUE(printer_.Documents().empty());
}

}  // namespace
}  // namespace torva
