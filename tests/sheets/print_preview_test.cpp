// The print preview on the scripted desktop: what it shows, its scroll bars and keys as tables,
// resizing, the zoom box (which refuses a zoom not above 0) and the view after a zoom change, the
// busy cursor of each painting, the refused sheet's caption, Exit, and the one preview state of the
// run.
#include "sheets/print_preview.h"

#include <cmath>

#include "model/mech_edit_session.h"
#include "platform/script/driver.h"
#include "platform/script/recording_printer.h"
#include "platform/script/script_desktop.h"
#include "sample_designs.h"
#include "sheet_test_designs.h"
#include "sheets/heat_sink_placer.h"
#include "sheets/sheet_canvas.h"
#include "sheets/zoom_box.h"

namespace torva {
namespace {

using namespace sheet_test;

// Opens previews on a scripted desktop, works them through a Driver and reads the outcome from the
// session's canvas, the window's scroll bars and the last painted text grid. PrintPreviews keeps
// one zoom and one bound session for all its windows, so opening a second preview changes what the
// first one draws, and each opening sets the zoom back to 1.4. Most expected numbers follow from
// the cell size: the sheet is 125 cells by 94, and a bar position counts hundredths of the part
// that does not fit the client area.
constexpr WindowId kMainWindow = 99;

class PreviewTest : public ::testing::Test {
 protected:
  std::unique_ptr<MechEditSession> Design(const char* name = "Lancer") {
    auto s = NewDesign(name, ClanMech, 50, 4, 10);
    Settle(*s);
    return s;
  }
  PreviewWindow* Open(MechEditSession& session, const std::string& caption = "Lancer") {
    PreviewWindow* window = previews_.Open(kMainWindow, session, caption);
    EXPECT_NE(window, nullptr);
    return window;
  }
  // The column the title starts at in the preview's last painting.
  int TitleColumn(const Window& window, int row = 1) {
    const std::string_view line = desktop_.Picture(window)->RowText(row);
    const std::size_t at = line.find("Clan Mech Damage Sheet");
    // -1 stands for a title that is not on that row, for example because the view has scrolled
    // past it.
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
  }

  // Comes first so that it is built before, and destroyed after, the two members that refer to it.
  ScriptDesktop desktop_;
  SheetServices sheet_{&desktop_};
  // The function returns sheet_ as it is at the time of the call, so a test can replace sheet_
  // after the fixture is built, as long as it does so before opening the preview.
  PrintPreviews previews_{desktop_, {.Sheet = [this] { return sheet_; }}};
};

TEST_F(PreviewTest, OpensMaximisedOverTheMainWindowAndShowsTheWholeSheet) {
  auto s = Design();
  PreviewWindow* preview = Open(*s, "Lancer LNC-1");
  EXPECT_EQ(preview->Caption(), "Lancer LNC-1");
  EXPECT_EQ(desktop_.OwnerOf(*preview), kMainWindow);
  EXPECT_EQ(preview->GetShowState(), ShowState::Maximized);
  // The window keeps this smaller geometry while it is shown maximised.
  EXPECT_EQ(preview->Geometry()->X, 50);
  EXPECT_EQ(preview->Geometry()->Height, 700);
  EXPECT_FLOAT_EQ(previews_.Zoom(), 1.4f);
  for (int bar : {kFrameHScrollBar, kFrameVScrollBar}) {
    EXPECT_EQ(preview->Control(bar)->ScrollMin, 1);
    EXPECT_EQ(preview->Control(bar)->ScrollMax, 100);
  }
  std::vector<std::string> menu;
  for (const MenuSpec& item : preview->Template().Menus) menu.push_back(item.Text);
  EXPECT_EQ(menu, (std::vector<std::string>{"&Zoom", "&Print", "E&xit"}));

  EXPECT_EQ(desktop_.PaintCount(*preview), 1);
  EXPECT_EQ(TitleColumn(*preview), 34);
  // The cell comes from the whole screen (2500 x 1880 dots, 20 a cell at zoom 1.0): zoom 1.0 would
  // make the sheet as large as the screen.
  EXPECT_EQ(ScriptDesktop::ScreenSize().Height, 1880);
  // 1880 dots over 94 rows make 20 dots a cell at zoom 1.0, and 20 * 1.4 = 28.
  EXPECT_EQ(CanvasOf(*s).CellHeight, 28);
  EXPECT_EQ(CanvasOf(*s).CellWidth, 28);
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(PreviewTest, KeysAndScrollBarsMoveByTheirTable) {
  struct Case {
    const char* What;
    int Bar;
    int Start;
    // When empty, the case sends Action to the bar; otherwise the key is released and Action is
    // not used.
    std::optional<Key> Pressed;
    ScrollAction Action;
    int Position;
    int Expected;  // the bar's position afterwards
    int Offset;    // the position the offset is computed from; -1: the offset does not change
  };
  // A line on the bar moves it by 1 and a page by 10, while arrow and page keys all move by 10.
  // The bar stays within 1 to 100: Down from 95 would give 105 and stops at 100. Line up from 1 is
  // the special row: the bar stays at 1, but the offset is computed from 0, which takes the view
  // right to the edge.
  const Case cases[] = {
      {"line up from 1 goes to 0", kFrameVScrollBar, 1, {}, ScrollAction::LineUp, 0, 1, 0},
      {"line up from 50", kFrameVScrollBar, 50, {}, ScrollAction::LineUp, 0, 49, 49},
      {"line down at 100 does nothing", kFrameHScrollBar, 100, {}, ScrollAction::LineDown, 0, 100, -1},
      {"line right from 99", kFrameHScrollBar, 99, {}, ScrollAction::LineDown, 0, 100, 100},
      {"page up from 5", kFrameVScrollBar, 5, {}, ScrollAction::PageUp, 0, 1, 1},
      {"page up at 1 does nothing", kFrameVScrollBar, 1, {}, ScrollAction::PageUp, 0, 1, -1},
      {"page right from 40", kFrameHScrollBar, 40, {}, ScrollAction::PageDown, 0, 50, 50},
      {"thumb released", kFrameHScrollBar, 1, {}, ScrollAction::ThumbPosition, 73, 73, 73},
      {"thumb tracking", kFrameHScrollBar, 1, {}, ScrollAction::ThumbTrack, 73, 1, -1},
      {"top", kFrameVScrollBar, 30, {}, ScrollAction::Top, 0, 30, -1},
      {"bottom", kFrameVScrollBar, 30, {}, ScrollAction::Bottom, 0, 30, -1},
      {"end of scroll", kFrameVScrollBar, 30, {}, ScrollAction::EndScroll, 0, 30, -1},
      {"Down arrow from 95", kFrameVScrollBar, 95, Key::Down, {}, 0, 100, 100},
      {"Down arrow at 100", kFrameVScrollBar, 100, Key::Down, {}, 0, 100, -1},
      {"Page Down from 89", kFrameVScrollBar, 89, Key::PageDown, {}, 0, 99, 99},
      {"Page Up from 11", kFrameVScrollBar, 11, Key::PageUp, {}, 0, 1, 1},
      {"Up arrow from 12", kFrameVScrollBar, 12, Key::Up, {}, 0, 2, 2},
      {"Up arrow at 1", kFrameVScrollBar, 1, Key::Up, {}, 0, 1, -1},
      {"Left arrow from 10", kFrameHScrollBar, 10, Key::Left, {}, 0, 1, 1},
      {"Right arrow from 90", kFrameHScrollBar, 90, Key::Right, {}, 0, 100, 100},
      {"Right arrow from 1", kFrameHScrollBar, 1, Key::Right, {}, 0, 11, 11},
      {"Home does nothing", kFrameVScrollBar, 40, Key::Home, {}, 0, 40, -1},
      {"End does nothing", kFrameHScrollBar, 40, Key::End, {}, 0, 40, -1},
  };
  auto s = Design();
  PreviewWindow* preview = Open(*s);
  Driver driver(desktop_, *preview);
  const SheetCanvas& canvas = CanvasOf(*s);
  // Read once, which holds because no case resizes the window; canvas is a reference and shows the
  // current offsets.
  const ClientArea client = preview->ClientSize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    preview->SetScrollPos(c.Bar, c.Start);
    // Read after the bar is placed and before the input. It can still hold the offset of an
    // earlier case, so cases without effect are compared with it and not with a value computed
    // from Start.
    const int before = c.Bar == kFrameHScrollBar ? canvas.ScrollX : canvas.ScrollY;
    const int paints = desktop_.PaintCount(*preview);
    if (c.Pressed) driver.ReleaseKey(*c.Pressed);
    else driver.Scroll(c.Bar, c.Action, c.Position);
    EXPECT_EQ(preview->ScrollPos(c.Bar), c.Expected);
    const int offset = c.Bar == kFrameHScrollBar ? canvas.ScrollX : canvas.ScrollY;
    if (c.Offset < 0) {
      EXPECT_EQ(offset, before);
      // A case without effect must not repaint either.
      EXPECT_EQ(desktop_.PaintCount(*preview), paints);
    } else {
      // Whole-number division: at cells of 28 dots the step across is (3500 - 2500) / 100 = 10,
      // and the step down is (2632 - 1880) / 100 = 7, with the remainder dropped.
      const int step = c.Bar == kFrameHScrollBar ? (canvas.CellWidth * 125 - client.Width) / 100
                                                 : (canvas.CellHeight * 94 - client.Height) / 100;
      EXPECT_EQ(offset, step * c.Offset);
      EXPECT_EQ(desktop_.PaintCount(*preview), paints + 1);
    }
  }
}

TEST_F(PreviewTest, ScrollingShiftsWhatIsShownAndResizingResetsTheOffsets) {
  auto s = Design();
  PreviewWindow* preview = Open(*s);
  Driver driver(desktop_, *preview);
  // 125 columns of 28 dots on a screen of 2500: a hundredth of the 1000 dots outside is 10.
  driver.Scroll(kFrameHScrollBar, ScrollAction::ThumbPosition, 28);
  EXPECT_EQ(CanvasOf(*s).ScrollX, 280);
  // 280 dots are ten cells of 28, so the title moves from column 34 to column 24.
  EXPECT_EQ(TitleColumn(*preview), 24);
  driver.ReleaseKey(Key::Down);
  // The key moves the bar from 1 to 11, and each position is worth 7 dots.
  EXPECT_EQ(CanvasOf(*s).ScrollY, 7 * 11);

  driver.Resize({1200, 900});
  EXPECT_EQ(CanvasOf(*s).ScrollX, 0);
  EXPECT_EQ(CanvasOf(*s).ScrollY, 0);
  EXPECT_EQ(preview->ScrollPos(kFrameHScrollBar), 28);  // the bars keep their thumbs
  EXPECT_EQ(TitleColumn(*preview), 34);
  // A window larger than the sheet scrolls by negative steps.
  driver.Resize({4000, 3000});
  driver.Scroll(kFrameHScrollBar, ScrollAction::LineDown);
  // The bar goes from 28 to 29 and the step is (3500 - 4000) / 100 = -5, so the offset is -145.
  EXPECT_EQ(CanvasOf(*s).ScrollX, (28 * 125 - 4000) / 100 * 29);
}

TEST_F(PreviewTest, TheZoomBoxSetsTheZoomAndTheSheetFollows) {
  struct Case {
    const char* Typed;
    bool Ok;
    float Zoom;
    int CellHeight;
    bool Refused;  // the box says the zoom must be above 0, stays open and is cancelled
  };
  // CellHeight is 20 times the zoom without its fraction: 2.12345 * 20 = 42.469 gives 42. Refused
  // and cancelled cases keep the 1.4 and 28 of a newly opened preview.
  for (const Case& c : {Case{"2.5", true, 2.5f, 50, false}, Case{"1.0", true, 1.0f, 20, false},
                        Case{"abc", true, 1.4f, 28, true}, Case{"-3", true, 1.4f, 28, true},
                        Case{"0", true, 1.4f, 28, true}, Case{"2.123456789", true, 2.12345f, 42, false},
                        Case{"7", false, 1.4f, 28, false}}) {
    SCOPED_TRACE(c.Typed);
    auto s = Design();
    PreviewWindow* preview = Open(*s);
    desktop_.ExpectDialog("ZoomBox", [this, &c](Driver& box) {
      // Holds in every round, even after one that set 2.5, because each round opens a new preview
      // and that resets the zoom.
      EXPECT_EQ(box.Text(kZoomField), "1.400000");
      EXPECT_EQ(box.Target().Caption(), ZoomBoxTemplate().Caption);
      box.Type(kZoomField, c.Typed);
      // Queued from inside the script because the message must belong to this box, whose id is
      // known only now. It has to come before the press that brings the message up.
      if (c.Refused)
        desktop_.ExpectMessage({.Text = kZoomRefusedText, .Icon = MessageIcon::Error, .Owner = box.Target().Id()});
      box.Press(c.Ok ? kZoomOk : kZoomCancel);
      // An accepted zoom or a cancel has already ended the box, so nothing more may be pressed.
      if (!c.Refused) return;
      EXPECT_TRUE(box.IsOpen());
      // The refused box must still be ended here, since a dialog left open after its script is a
      // failure.
      box.Press(kZoomCancel);
    });
    // The desktop serves all rounds and keeps their message boxes, so only the growth since this
    // point is counted.
    const std::size_t boxes = desktop_.MessageBoxes().size();
    Driver(desktop_, *preview).Menu(kPreviewZoom);
    desktop_.Finish();
    EXPECT_NEAR(previews_.Zoom(), c.Zoom, 1e-5);
    EXPECT_FALSE(desktop_.Picture(*preview)->Texts().empty());  // painted at the zoom it has
    EXPECT_EQ(CanvasOf(*s).CellHeight, c.CellHeight);
    EXPECT_EQ(desktop_.MessageBoxes().size() - boxes, c.Refused ? 1u : 0u);
    // Closes the preview before its session goes out of scope at the end of the round.
    Driver(desktop_, *preview).Menu(kPreviewExit);
  }
  EXPECT_EQ(ZoomBoxTemplate().Caption, "Zoom Specification");
  const std::vector<ControlSpec>& controls = ZoomBoxTemplate().Controls;
  EXPECT_EQ(controls[0].Text,
            "Please enter the amount of zoom you wish on the window.  1.0 will try to fit all the data into the "
            "window.  Larger numbers make larger fonts.");
  EXPECT_EQ(std::string(kZoomRefusedText), "The zoom must be a number above 0.");
  // Reading stops at the first character that cannot belong to the number.
  EXPECT_FLOAT_EQ(ReadZoom("1.5x"), 1.5f);
  // A leading blank, a plus sign and a missing digit before the point are all accepted.
  EXPECT_FLOAT_EQ(ReadZoom(" +.5"), 0.5f);
  // The ninth digit is dropped, which makes the value ten times smaller; it is not rounded.
  EXPECT_FLOAT_EQ(ReadZoom("123456789"), 12345678.0f);
  EXPECT_FLOAT_EQ(ReadZoom(""), 0.0f);
}

// Offsets of the old zoom would leave the new sheet off screen: the view starts at its top left.
TEST_F(PreviewTest, AZoomChangeBringsTheSheetBackToTheTopLeft) {
  auto s = Design();
  PreviewWindow* preview = Open(*s);
  Driver driver(desktop_, *preview);
  // Queues the dialog first, because Menu runs the box and its script before it returns.
  const auto zoom = [&](const char* typed) {
    desktop_.ExpectDialog("ZoomBox", [typed](Driver& box) {
      box.Type(kZoomField, typed);
      box.Press(kZoomOk);
    });
    driver.Menu(kPreviewZoom);
  };
  zoom("2.5");
  driver.Scroll(kFrameHScrollBar, ScrollAction::ThumbPosition, 100);
  // At zoom 2.5 a cell is 50 dots, so the step down is (4700 - 1880) / 100 = 28; position 100
  // moves the view by 2800 dots, or 56 rows.
  driver.Scroll(kFrameVScrollBar, ScrollAction::ThumbPosition, 100);
  // Together with the next check this proves that the view really moved; otherwise the zeros after
  // the second zoom would show nothing.
  ASSERT_GT(CanvasOf(*s).ScrollX, 0);
  ASSERT_EQ(TitleColumn(*preview), -1);  // the title has gone off the top at this zoom
  zoom("1.0");
  EXPECT_EQ(CanvasOf(*s).ScrollX, 0);
  EXPECT_EQ(CanvasOf(*s).ScrollY, 0);
  // Unlike a resize, which leaves the thumbs where they are, a zoom change also moves both bars
  // back to 1.
  EXPECT_EQ(preview->ScrollPos(kFrameHScrollBar), 1);
  EXPECT_EQ(preview->ScrollPos(kFrameVScrollBar), 1);
  EXPECT_EQ(TitleColumn(*preview), 34);
}

// Drawing a sheet takes a moment: every painting shows the busy cursor while it draws.
TEST_F(PreviewTest, EveryPaintingShowsTheBusyCursorWhileItDraws) {
  auto s = Design();
  PreviewWindow* preview = Open(*s);
  const int paints = desktop_.PaintCount(*preview);  // paints what is due
  const int afterOpening = desktop_.BusyCursorRequests();
  // Two requests for each painting, one to show the busy cursor and one to take it away.
  EXPECT_EQ(afterOpening, 2 * paints);
  Driver(desktop_, *preview).ReleaseKey(Key::Down);
  EXPECT_EQ(desktop_.PaintCount(*preview), paints + 1);
  EXPECT_EQ(desktop_.BusyCursorRequests(), afterOpening + 2);
  EXPECT_FALSE(desktop_.IsBusy());
}

TEST_F(PreviewTest, ARefusedSheetIsShownWholeAndMarkedInTheCaption) {
  auto s = UnplaceableDoubles();
  // No owner is given, because the preview that will own the message has no id before it opens.
  // The owner is checked afterwards.
  desktop_.ExpectMessage({kSplitHeatSinksText, std::string(kSplitHeatSinksCaption), MessageIcon::Exclamation,
                          MessageButtons::Ok});
  PreviewWindow* preview = Open(*s, "Overheat");
  desktop_.Finish();
  EXPECT_EQ(preview->Caption(), "Overheat - Illegal mech: design splits heat sinks");
  EXPECT_EQ(desktop_.MessageBoxes().back().Owner, preview->Id());
  const TextGridDevice* picture = desktop_.Picture(*preview);
  int sinks = 0;
  for (const auto& item : picture->Texts()) sinks += item.Text == "Heat Sink" ? 1 : 0;
  // All the heat sinks are drawn although the sheet is refused, so the refusal does not cut the
  // drawing short.
  EXPECT_EQ(sinks, 36);
  // Later paintings never ask.
  Driver(desktop_, *preview).ReleaseKey(Key::Down);
  Driver(desktop_, *preview).Resize({800, 600});
  EXPECT_EQ(desktop_.MessageBoxes().size(), 1u);
  // One painting for the opening, one for the key and one for the resize.
  EXPECT_EQ(desktop_.PaintCount(*preview), 3);
}

TEST_F(PreviewTest, ExitForgetsThePlacementAndPrintKeepsTheZoom) {
  auto s = Design("Placed");
  s->DoubleHeatSinks = true;
  s->NumHeatSinks = 12;
  // Runs after the heat sink fields are changed, so that the session is brought up to date with
  // them before it is drawn.
  Settle(*s);
  ListedHeatSinkPlacer placer(&desktop_, {"LT", "LT", "RT", "RT"});
  // Must be set before Open, since the placement is asked for while the preview opens.
  sheet_ = {&desktop_, &placer, true};
  desktop_.ExpectMessage({kDesignerPlacementText});
  PreviewWindow* preview = Open(*s);
  desktop_.Finish();
  EXPECT_EQ(placer.Error(), "");
  EXPECT_EQ(s->HeatSinkPlaces.Count(), 4);

  // Print from the preview: quiet, with the places chosen at opening, zoom kept.
  RecordingPrinter printer;
  desktop_.ExpectPrintDialog(1, printer);
  // No placement message is queued for this step, so asking for the places again would fail as
  // unexpected.
  Driver(desktop_, *preview).Menu(kPreviewPrint);
  desktop_.Finish();
  EXPECT_EQ(printer.Printed(), std::vector<std::string>{"Placed"});
  EXPECT_FLOAT_EQ(previews_.Zoom(), 1.4f);

  Driver(desktop_, *preview).Menu(kPreviewExit);
  EXPECT_FALSE(desktop_.IsOpen(preview));
  EXPECT_TRUE(s->HeatSinkPlaces.Empty());
}

TEST_F(PreviewTest, ASecondPreviewRebindsTheOneStateAndAClosedSessionClosesThem) {
  auto first = Design("First");
  auto second = NewDesign("Second", InnerSphereMech, 50, 4, 10);
  Settle(*second);
  PreviewWindow* one = Open(*first, "First");
  // Zoom() gives access to the shared value itself, so this changes the zoom that the next opening
  // has to reset.
  previews_.Zoom() = 2.5f;
  PreviewWindow* two = Open(*second, "Second");
  EXPECT_FLOAT_EQ(previews_.Zoom(), 1.4f);
  EXPECT_EQ(previews_.Bound(), second.get());
  // Both windows now draw the second design.
  EXPECT_NE(desktop_.Picture(*one)->RowText(1).find("Inner Sphere Mech Damage Sheet"), std::string_view::npos);

  previews_.SessionEnding(*first);  // not the bound one: nothing happens
  EXPECT_TRUE(desktop_.IsOpen(one));
  // Ending the bound session closes both windows, including the one first opened for the other
  // design, because both draw the bound one.
  previews_.SessionEnding(*second);
  EXPECT_FALSE(desktop_.IsOpen(one));
  EXPECT_FALSE(desktop_.IsOpen(two));
  EXPECT_EQ(previews_.Bound(), nullptr);
}

TEST_F(PreviewTest, TheFrameCloseClosesThePreview) {
  auto s = Design();
  PreviewWindow* preview = Open(*s);
  // A place put there by hand, so that the count afterwards shows whether closing the frame
  // cleared the list.
  s->HeatSinkPlaces.Add("LT");
  Driver(desktop_, *preview).Close();
  EXPECT_FALSE(desktop_.IsOpen(preview));
  EXPECT_EQ(s->HeatSinkPlaces.Count(), 1);  // only Exit forgets the placement
}

}  // namespace
}  // namespace torva
