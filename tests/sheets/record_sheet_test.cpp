// Drawing a whole sheet: the title by type, the refusal of heat sinks that cannot be placed whole,
// designer placement, the font, zoom and scroll offsets, and the sheet's edge cases.
#include "sheets/record_sheet.h"

#include "platform/script/script_desktop.h"
#include "sample_designs.h"
#include "sheet_test_designs.h"
#include "sheets/heat_sink_placer.h"
#include "sheets/sheet_canvas.h"

namespace torva {
namespace {

using namespace sheet_test;

// These tests build a design, settle it, draw it onto a text grid and check the cells, the list of
// drawn texts and the message boxes. A scripted desktop stands in for the user, so each test names
// the messages it expects before it draws. Drawing either runs as one call or is split into a
// preparing step, which may ask, and a painting step. The design carries state between drawings:
// the remembered heat sink places, the totals, and a canvas whose scroll offsets stay until they
// are reset.
constexpr WindowId kOwner = 7;

// Counts drawn texts that equal the given one exactly, so a name padded into a longer line does
// not count. Both row bounds are inclusive, and the default upper bound lies far below the page,
// so texts that ran off the bottom are counted too.
int CountText(const TextGridDevice& device, std::string_view text, int firstRow = 0, int lastRow = 1000) {
  int n = 0;
  for (const auto& item : device.Texts())
    if (item.Text == text && item.Row >= firstRow && item.Row <= lastRow) ++n;
  return n;
}

bool HasText(const TextGridDevice& device, std::string_view text) { return CountText(device, text) > 0; }

// Rows 28 to 65 limit a count to the critical tables. Weapon lines begin at row 69, so a weapon's
// name there cannot be mistaken for a placed entry.
constexpr int kFirstCriticalRow = 28;
constexpr int kLastCriticalRow = 65;

TEST(RecordSheet, TitleFollowsTheMechType) {
  struct Case {
    int Type;
    int Column;
    const char* Title;
  };
  // The start column depends on the type as well as the text, so each case carries its own: the
  // Clan biped title begins at column 34, the longer Inner Sphere one at 32.
  for (const Case& c : {Case{0, 32, "Inner Sphere Mech Damage Sheet"}, Case{1, 34, "Clan Mech Damage Sheet"},
                        Case{2, 32, "Inner Sphere LAM Damage Sheet"}, Case{3, 34, "Clan LAM Damage Sheet"},
                        Case{4, 26, "Inner Sphere four-legged Mech Damage Sheet"},
                        Case{5, 30, "Clan four-legged Damage Sheet"}}) {
    auto s = NewDesign("T", c.Type, 50, 4, 10);
    Settle(*s);
    auto sheet = Draw(*s);
    EXPECT_EQ(sheet->Device.RowText(1).substr(static_cast<std::size_t>(c.Column), std::string_view(c.Title).size()),
              c.Title);
    // A blank just before the title shows that it starts at this column and is not the tail of a
    // longer text.
    EXPECT_EQ(sheet->Device.At(c.Column - 1, 1), ' ');
    EXPECT_EQ(HasText(sheet->Device, "Fuel Points:"), c.Type == 2 || c.Type == 3);
  }
}

TEST(RecordSheet, DoubleHeatSinksThatCannotBePlacedWholeRefuseTheSheet) {
  auto s = UnplaceableDoubles();
  // The design has enough free slots in total, so the refusal below comes from the units of three
  // not fitting, not from an overfull design.
  ASSERT_GE(s->Totals.CritsLeft, 0);
  ScriptDesktop desktop;
  desktop.ExpectMessage({kSplitHeatSinksText, std::string(kSplitHeatSinksCaption), MessageIcon::Exclamation,
                         MessageButtons::Ok, kOwner});
  TextGridDevice device;
  // False reports the refusal only. The twelve units that do fit are still written, 12 x 3 = 36
  // entries, and drawing goes on past the tables.
  EXPECT_FALSE(DrawRecordSheet(device, kOwner, 1.0f, true, *s, {&desktop}));
  desktop.Finish();
  // The sheet is still drawn whole.
  EXPECT_EQ(CountText(device, "Heat Sink"), 36);
  EXPECT_TRUE(HasText(device, "Weapons:                       Heat  Damage  Short  Medium  Long"));

  // Without leave to ask, the sheet is refused without a word.
  ScriptDesktop quiet;
  // The fourth argument is the leave to ask: without it the result is the same false, but no
  // message box appears.
  EXPECT_FALSE(DrawRecordSheet(device, kOwner, 1.0f, false, *s, {&quiet}));
  EXPECT_TRUE(quiet.MessageBoxes().empty());
}

TEST(RecordSheet, SingleHeatSinksWithoutRoomAreLeftOutSilently) {
  // 40 heat sinks outside a rating-20 engine on a four-legged sheet, which has room for 35.
  auto s = NewDesign("Sinks", InnerSphereFourLegged, 20, 1, 40);
  Settle(*s);
  ScriptDesktop desktop;
  TextGridDevice device;
  // Single heat sinks take one slot each and cannot be split, so the five that find no room (40 -
  // 35) do not make the sheet illegal, unlike doubles.
  EXPECT_TRUE(DrawRecordSheet(device, kOwner, 1.0f, true, *s, {&desktop}));
  // Every free slot of the tables: head 1, CT 2, torsos 12 each, front legs and legs 2 each.
  EXPECT_EQ(CountText(device, "Heat Sink"), 1 + 2 + 24 + 8);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

TEST(RecordSheet, ManualPlacementWithoutAskingWritesTheRememberedPlaces) {
  auto s = NewDesign("Manual", InnerSphereMech, 50, 4, 12);  // 4 heat sinks outside a rating-200 engine
  s->DoubleHeatSinks = true;
  Settle(*s);
  SheetServices services;
  services.ManualHeatSinkPlacement = true;

  // With manual placement on and no places remembered, no heat sink is written and the sheet still
  // counts as legal. Nothing falls back to automatic placement.
  auto empty = Draw(*s, services);
  EXPECT_TRUE(empty->Legal);
  EXPECT_FALSE(HasText(empty->Device, "Heat Sink"));

  s->HeatSinkPlaces.Add("LT");
  s->HeatSinkPlaces.Add("RT");  // read newest first: RT, then LT
  auto placed = Draw(*s, services);
  EXPECT_TRUE(placed->Legal);
  // Two remembered places give two units of three slots, although four heat sinks lie outside the
  // engine. The shortfall does not affect legality here.
  EXPECT_EQ(CountText(placed->Device, "Heat Sink"), 6);
  // Each unit fills three adjoining rows of its own table, one with texts at column 62 and the
  // other at column 8.
  for (int row : {44, 45, 46}) {
    EXPECT_EQ(placed->Device.RowText(row).substr(62, 9), "Heat Sink");
    EXPECT_EQ(placed->Device.RowText(row).substr(8, 9), "Heat Sink");
  }
  // Drawing reads the places without using them up, so a later drawing can write them again.
  EXPECT_EQ(s->HeatSinkPlaces.Count(), 2);
}

TEST(RecordSheet, ManualPlacementAsksTheDesignerAfresh) {
  auto s = NewDesign("Manual", InnerSphereMech, 50, 4, 12);
  s->DoubleHeatSinks = true;
  Settle(*s);
  s->HeatSinkPlaces.Add("CT");  // from an earlier drawing; emptied before asking
  ScriptDesktop desktop;
  // The placement prompt has no owner window, whereas the refusal of split heat sinks is expected
  // with the sheet's owner.
  desktop.ExpectMessage({kDesignerPlacementText, std::string(kDesignerPlacementCaption), MessageIcon::Information,
                         MessageButtons::Ok, kNoWindow});
  // Four codes answer for the four heat sinks outside the engine; a shorter or longer list would
  // leave an error in the placer.
  ListedHeatSinkPlacer placer(&desktop, {"RT", "RT", "LT", "RA"});
  TextGridDevice device;
  EXPECT_TRUE(DrawRecordSheet(device, kOwner, 1.0f, true, *s, {&desktop, &placer, true}));
  desktop.Finish();
  EXPECT_EQ(placer.Error(), "");
  // A count of four proves the old CT entry was dropped; had it been kept, there would be five.
  EXPECT_EQ(s->HeatSinkPlaces.Count(), 4);
  EXPECT_EQ(CountText(device, "Heat Sink"), 12);
  // Rows 44 to 56 take in the torso units but not the one in RA, so 3 of the 12 entries fall
  // outside this range.
  EXPECT_EQ(CountText(device, "Heat Sink", 44, 56), 9);  // RT twice, LT once
  EXPECT_GE(s->Totals.CritsLeft, 0);                      // the design was refreshed after the dialog
}

TEST(RecordSheet, ManualPlacementThatCannotFinishRefusesTheSheet) {
  auto s = UnplaceableDoubles();
  ScriptDesktop desktop;
  // Two messages are expected here, the placement prompt and then the refusal, because the
  // designer is asked before the failure is known.
  desktop.ExpectMessage({kDesignerPlacementText});
  desktop.ExpectMessage({kSplitHeatSinksText, std::string(kSplitHeatSinksCaption), MessageIcon::Exclamation,
                         MessageButtons::Ok, kOwner});
  // The torsos take four units of three each and the arms (8 free slots) two: twelve of fourteen.
  ListedHeatSinkPlacer placer(&desktop, {"LT", "LT", "LT", "LT", "RT", "RT", "RT", "RT", "LA", "LA", "RA", "RA"});
  TextGridDevice device;
  EXPECT_FALSE(DrawRecordSheet(device, kOwner, 1.0f, true, *s, {&desktop, &placer, true}));
  desktop.Finish();
  // Nothing of the unfinished manual placement reaches the page. Automatic placement of the same
  // design writes 36 entries despite its refusal.
  EXPECT_FALSE(HasText(device, "Heat Sink"));
}

TEST(RecordSheet, PreparingAsksAndDrawingOnlyDraws) {
  auto s = NewDesign("Steps", InnerSphereMech, 50, 4, 12);
  s->DoubleHeatSinks = true;
  Settle(*s);
  ScriptDesktop desktop;
  desktop.ExpectMessage({kDesignerPlacementText});
  ListedHeatSinkPlacer placer(&desktop, {"RT", "RT", "LT", "RA"});
  SheetServices services{&desktop, &placer, true};
  // Preparing stores the designer's answers in the design's remembered places, and painting later
  // takes them from there. Painting receives no services, so it has no desktop or placer to ask
  // with.
  EXPECT_TRUE(PrepareRecordSheet(kOwner, true, *s, services));
  desktop.Finish();
  // The drawings below depend on these four places, so the test stops here if they were not
  // stored.
  ASSERT_EQ(s->HeatSinkPlaces.Count(), 4);

  // Drawing twice asks nothing, leaves the design as it was and gives the same sheet.
  const DesignTotals before = s->Totals;
  TextGridDevice first;
  TextGridDevice second;
  const SheetDrawing one = PaintRecordSheet(first, 1.0f, *s, true);
  const SheetDrawing two = PaintRecordSheet(second, 1.0f, *s, true);
  EXPECT_TRUE(one.Legal && two.Legal);
  EXPECT_FALSE(one.FontMissing);
  // Comparing whole pictures from two separate devices shows that the first drawing left nothing
  // behind that alters the second.
  EXPECT_EQ(first.Picture(), second.Picture());
  EXPECT_EQ(CountText(first, "Heat Sink"), 12);
  EXPECT_EQ(s->HeatSinkPlaces.Count(), 4);
  EXPECT_EQ(s->Totals.TotalTons, before.TotalTons);
  EXPECT_EQ(s->Totals.CritsLeft, before.CritsLeft);
  // The one box is the prompt from the preparing step; neither drawing added another.
  EXPECT_TRUE(desktop.MessageBoxes().size() == 1);

  // Double heat sinks that cannot be placed whole: the preparing step says so, the drawing only
  // reports it.
  auto refused = UnplaceableDoubles();
  ScriptDesktop asking;
  asking.ExpectMessage({kSplitHeatSinksText, std::string(kSplitHeatSinksCaption), MessageIcon::Exclamation,
                        MessageButtons::Ok, kOwner});
  EXPECT_FALSE(PrepareRecordSheet(kOwner, true, *refused, {&asking}));
  asking.Finish();
  TextGridDevice device;
  // Here the last argument is false, so the units are placed automatically: the twelve that fit
  // are drawn, and only the Legal flag tells of the two left over.
  EXPECT_FALSE(PaintRecordSheet(device, 1.0f, *refused, false).Legal);
  EXPECT_EQ(CountText(device, "Heat Sink"), 36);
}

TEST(ListedPlacement, FollowsThePlacementDialogsRules) {
  auto s = NewDesign("Rules", InnerSphereMech, 50, 4, 12);  // 4 heat sinks outside the engine
  s->DoubleHeatSinks = true;
  Settle(*s);
  struct Case {
    std::vector<std::string> Codes;
    bool CannotPlace;
    std::string Error;
  };
  // The 12 heat sink slots make four units of three. Four codes finish the job, two leave it
  // unfinished, and a fifth is reported as surplus whether it names RT, which has not been used,
  // or the already filled LT. CT is refused because it lacks three free slots.
  for (const Case& c : {Case{{"LT", "LT", "LT", "LT"}, false, ""},
                        Case{{"LT", "LT"}, false, kNotFinishedPlacingText},
                        Case{{"LT", "LT", "LT", "LT", "RT"}, false, "More heat-sink locations given than heat sinks to place (4)."},
                        Case{{"CT"}, false, "\"CT\" has no room for a heat sink of 3 slots."},
                        Case{{"LT", "LT", "LT", "LT", "LT"}, false, "More heat-sink locations given than heat sinks to place (4)."}}) {
    const ListedPlacement result = CheckListedPlacement(s->FreeCrits, c.Codes, HeatSinkSlots(*s), 3);
    // Errors in the list are kept apart from the flag for a design that cannot be placed whole,
    // which stays false in each of these cases.
    EXPECT_EQ(result.CannotPlaceWhole, c.CannotPlace);
    EXPECT_EQ(result.Error, c.Error);
  }
  // A fifth unit in LT would not fit: after four, LT has no room for three more.
  const ListedPlacement full = CheckListedPlacement(s->FreeCrits, {"LT", "LT", "LT", "LT"}, 15, 3);
  // Fifteen slots make five units, and the list supplies four, so one is still outstanding when
  // the codes run out.
  EXPECT_EQ(full.Error, kNotFinishedPlacingText);
}

TEST(RecordSheet, AFontTheDeviceCannotMakeIsReportedAndDrawingGoesOn) {
  auto s = NewDesign("Fontless", ClanMech, 50, 4, 10);
  Settle(*s);
  ScriptDesktop desktop;
  desktop.ExpectMessage({kNoFontText, std::string(""), std::nullopt, MessageButtons::Ok, kOwner});
  TextGridDevice device;
  device.RefuseFonts(true);
  // The missing font is reported even though leave to ask is false, so that argument does not
  // silence this message. The result stays true because legality does not depend on the font.
  EXPECT_TRUE(DrawRecordSheet(device, kOwner, 1.0f, false, *s, {&desktop}));
  desktop.Finish();
  EXPECT_TRUE(HasText(device, "Clan Mech Damage Sheet"));
  // No font was made, so there must be none to release.
  EXPECT_EQ(device.FontsReleased(), 0);
}

TEST(RecordSheet, ZoomSizesTheFontAndScrollingShiftsTheSheet) {
  auto s = NewDesign("Zoom", ClanMech, 50, 4, 10);
  Settle(*s);
  TextGridDevice device;
  DrawRecordSheet(device, kOwner, 2.5f, false, *s);
  // The cell size grows in proportion to the zoom: 50 at 2.5 means 20 at a zoom of 1.
  EXPECT_EQ(device.SelectedFontCell().Width, 50);
  EXPECT_EQ(CanvasOf(*s).CellHeight, 50);
  EXPECT_EQ(device.FontsReleased(), 1);

  device.Clear();
  SheetCanvas& canvas = CanvasOf(*s);
  // Scroll offsets are measured in dots, so whole cells are multiplied by the dots in a cell.
  canvas.ScrollX = 10 * TextGridDevice::kDotsPerCell;
  canvas.ScrollY = 1 * TextGridDevice::kDotsPerCell;
  DrawRecordSheet(device, kOwner, 1.0f, false, *s);
  // The Clan title normally stands at column 34, row 1; scrolled by 10 columns and 1 row it lands
  // at column 24, row 0.
  EXPECT_EQ(device.RowText(0).substr(24, 22), "Clan Mech Damage Sheet");

  // A zoom that is not above 0 leaves the page blank and asks for no font; one too large for any
  // font is refused like any missing font.
  canvas.ScrollX = canvas.ScrollY = 0;
  // NaN is included because each ordered comparison with it is false, so a test for "zero or less"
  // would let it through.
  for (float zoom : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    ScriptDesktop desktop;
    TextGridDevice blank;
    EXPECT_TRUE(DrawRecordSheet(blank, kOwner, zoom, false, *s, {&desktop}));
    EXPECT_TRUE(blank.Texts().empty() && blank.Boxes().empty() && blank.Lines().empty()) << zoom;
    EXPECT_FALSE(blank.FontSelected());
    EXPECT_TRUE(desktop.MessageBoxes().empty());
  }
  ScriptDesktop desktop;
  desktop.ExpectMessage({kNoFontText});
  TextGridDevice huge;
  DrawRecordSheet(huge, kOwner, 1.0e30f, false, *s, {&desktop});
  desktop.Finish();
}

TEST(RecordSheet, ADesignWithoutWeaponsStillHasTheWeaponsHeader) {
  auto s = NewDesign("Bare", ClanMech, 30, 5, 10);
  Settle(*s);
  auto sheet = Draw(*s);
  EXPECT_TRUE(HasText(sheet->Device, "Weapons:                       Heat  Damage  Short  Medium  Long"));
  EXPECT_FALSE(HasText(sheet->Device, "Ammo:                         Shots"));
  EXPECT_FALSE(HasText(sheet->Device, "Equipment:"));
  // Row 69 is where the first weapon line would stand.
  EXPECT_EQ(sheet->Device.RowText(69).find_first_not_of(' '), std::string_view::npos);
}

TEST(RecordSheet, WeaponLinesRunOffThePageWithoutWrapping) {
  auto s = NewDesign("Battery", InnerSphereMech, 100, 3, 10);
  for (int i = 0; i < 30; ++i) Install(*s, "Machine Gun", "LT");
  Settle(*s);
  auto sheet = Draw(*s);
  int lines = 0;
  int lastRow = 0;
  // Column 7 picks out the weapon list, since entries in the critical tables start at other
  // columns. The name is searched for within the text because a weapon line holds more than the
  // name.
  for (const auto& item : sheet->Device.Texts())
    if (item.Column == 7 && item.Text.find("Machine Gun") != std::string::npos) {
      ++lines;
      lastRow = item.Row;
    }
  EXPECT_EQ(lines, 30);
  // Thirty lines from row 69 end at 69 + 29 = 98. Those past row 93 survive only in the device's
  // list of texts, which is why the list is read and not the page.
  EXPECT_EQ(lastRow, 98);  // rows 69 .. 98; the page ends at row 93
}

TEST(RecordSheet, AnEntryWithoutALocationIsListedButPlacedNowhere) {
  auto s = NewDesign("Lost", InnerSphereMech, 50, 4, 10);
  Install(*s, "Medium Laser", "XX");
  s->IE.InsertValue(999, 5);  // a foreign id: nowhere at all
  Settle(*s);
  auto sheet = Draw(*s);
  EXPECT_EQ(CountText(sheet->Device, "Medium Laser", kFirstCriticalRow, kLastCriticalRow), 0);
  // The weapon keeps its line, with blanks where the location would stand.
  EXPECT_EQ(sheet->Device.RowText(69).substr(7, 20), "      Medium Laser  ");
  // The foreign id adds no line, so the row after the laser is empty.
  EXPECT_EQ(sheet->Device.RowText(70).find_first_not_of(' '), std::string_view::npos);
}

TEST(RecordSheet, OnlyOneSingleSlotGoesIntoTheHead) {
  auto s = NewDesign("Endo", InnerSphereMech, 50, 5, 10);  // all ten heat sinks in the engine
  s->EndoSteel = true;
  s->TSM = true;
  Settle(*s);
  auto sheet = Draw(*s);
  // Row 31 at column 35 is the head's free slot, and Endo Steel takes it.
  EXPECT_EQ(sheet->Device.RowText(31).substr(35, 10), "Endo Steel");
  EXPECT_EQ(CountText(sheet->Device, "Endo Steel"), 14);
  EXPECT_EQ(CountText(sheet->Device, "Triple Strength Myomer"), 6);
  // With that slot gone, all six myomer entries must find room elsewhere, and none may share the
  // head's row.
  EXPECT_EQ(CountText(sheet->Device, "Triple Strength Myomer", 31, 31), 0);
}

TEST(RecordSheet, ArmorKindsTakeTheirSlotsAndClanDesignsNeverShowBlazerOrGlazed) {
  struct Case {
    int Type;
    int Kind;
    const char* Text;
    int Count;
  };
  for (const Case& c : {Case{InnerSphereMech, FerroFibrousArmor, "Ferro-fibrous", 14},
                        Case{ClanMech, FerroFibrousArmor, "Ferro-fibrous", 7},
                        Case{InnerSphereMech, BlazerArmor, "Blazer Armor", 14},
                        Case{InnerSphereMech, GlazedArmor, "Glazed Armor", 14},
                        Case{ClanMech, BlazerArmor, "Blazer Armor", 0},
                        Case{ClanMech, GlazedArmor, "Glazed Armor", 0}}) {
    auto s = NewDesign("Armor", c.Type, 50, 4, 10);
    s->Armor.SetKind(c.Kind);  // set after the type, as a damaged file could
    Settle(*s);
    // The kind is set again so that the drawing meets exactly this combination, whatever settling
    // did to it.
    s->Armor.SetKind(c.Kind);
    auto sheet = Draw(*s);
    EXPECT_EQ(CountText(sheet->Device, c.Text), c.Count) << c.Text << " type " << c.Type;
  }
}

TEST(RecordSheet, TonnageAllowsPrintingUpToTheDesignTonnage) {
  auto s = NewDesign("Weight", ClanMech, 50, 4, 10);
  Settle(*s);
  // The total is overwritten after settling to test the limit itself: equal to the design tonnage
  // passes, and a hundredth of a ton more fails, so no rounding hides a small excess.
  s->Totals.TotalTons = 50.0f;
  EXPECT_TRUE(TonnageAllowsPrinting(*s));
  s->Totals.TotalTons = 50.01f;
  EXPECT_FALSE(TonnageAllowsPrinting(*s));
}

}  // namespace
}  // namespace torva
