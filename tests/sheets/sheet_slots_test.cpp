// The slot rules of the critical-hit tables: cursor start values, where a slot is printed, the head
// taking one entry, and spreading units of slots without splitting them.
#include "sheets/sheet_slots.h"

#include "sheet_test_designs.h"
#include "sheets/sheet_canvas.h"

namespace torva {
namespace {

using namespace sheet_test;

// A session drawn on a fresh grid without the rest of the sheet.
struct SlotBench {
  explicit SlotBench(int type) : Session(NewDesign("Slots", type, 50, 4, 10)) {
    SheetCanvas& canvas = CanvasOf(*Session);
    canvas.CellWidth = canvas.CellHeight = TextGridDevice::kDotsPerCell;
    canvas.Device = &Device;
    ResetSlotCounters(*Session);
  }
  int Cursor(SheetLocation location) const { return Session->SheetSlotCounters[location]; }
  std::unique_ptr<MechEditSession> Session;
  TextGridDevice Device;
};

TEST(SheetSlots, CursorsStartAfterTheFixedLabels) {
  const SlotBench biped(InnerSphereMech);
  const SlotBench quad(ClanFourLegged);
  const int bipedStarts[] = {2, 2, 4, 1, 1, 11, 5, 5};
  const int quadStarts[] = {5, 5, 4, 1, 1, 11, 5, 5};
  for (int i = 0; i < kSheetLocations; ++i) {
    EXPECT_EQ(biped.Cursor(static_cast<SheetLocation>(i)), bipedStarts[i]) << i;
    EXPECT_EQ(quad.Cursor(static_cast<SheetLocation>(i)), quadStarts[i]) << i;
  }
}

TEST(SheetSlots, SlotsArePrintedAtTheirRowsWithTheGapBetweenHalves) {
  SlotBench bench(InnerSphereMech);
  struct Case {
    const char* Code;
    int Count;
    int Column;
    int FirstRow;
    int LastRow;
  };
  // LA from slot 2 to 12 skips row 34 between the halves; CT has slots 11 and 12; legs 5 and 6.
  for (const Case& c : {Case{"LA", 11, 8, 29, 40}, Case{"RT", 12, 62, 44, 56}, Case{"CT", 2, 35, 55, 56},
                        Case{"RL", 2, 62, 64, 65}}) {
    WriteCriticals(c.Code, c.Count, "X", *bench.Session);
    int written = 0;
    for (int row = c.FirstRow; row <= c.LastRow; ++row) written += bench.Device.At(c.Column, row) == 'X';
    EXPECT_EQ(written, c.Count) << c.Code;
  }
  EXPECT_EQ(bench.Device.At(8, 34), ' ');
  EXPECT_EQ(bench.Device.At(62, 49), 'X');
  EXPECT_EQ(bench.Device.At(62, 50), ' ');
  EXPECT_EQ(bench.Device.At(62, 51), 'X');
}

TEST(SheetSlots, TheHeadTakesOneEntryWhateverItsSlots) {
  SlotBench bench(ClanMech);
  WriteCriticals("H", 3, "Guardian", *bench.Session);
  EXPECT_EQ(bench.Device.Texts().size(), 1u);
  EXPECT_EQ(bench.Device.RowText(31).substr(35, 8), "Guardian");
  EXPECT_EQ(bench.Cursor(SheetH), 7);
}

TEST(SheetSlots, UnknownCodesWriteNothing) {
  SlotBench bench(InnerSphereMech);
  for (const char* code : {"", "rt", "RT(R)", "RA/RT", "XX"}) WriteCriticals(code, 2, "X", *bench.Session);
  EXPECT_TRUE(bench.Device.Texts().empty());
}

TEST(SheetSlots, SpreadGoesRoundTheLocationsOneUnitEach) {
  SlotBench bench(InnerSphereMech);
  // Single slots: head once, then CT, RT, LT, RA, LA, RL, LL in turn.
  EXPECT_TRUE(SpreadCriticals("E", 9, 1, *bench.Session));
  EXPECT_EQ(bench.Cursor(SheetH), 7);
  EXPECT_EQ(bench.Cursor(SheetCT), 13);
  EXPECT_EQ(bench.Cursor(SheetRT), 2);
  EXPECT_EQ(bench.Cursor(SheetLT), 2);
  EXPECT_EQ(bench.Cursor(SheetRA), 3);
  EXPECT_EQ(bench.Cursor(SheetLA), 3);
  EXPECT_EQ(bench.Cursor(SheetRL), 6);
  EXPECT_EQ(bench.Cursor(SheetLL), 6);
}

TEST(SheetSlots, UnitsAreNeverSplitAndAFullRoundFails) {
  SlotBench bench(InnerSphereMech);
  // Units of three never go to the head or into the last two slots of CT, nor into a leg's slots 5-6.
  // Side torsos take four units each, arms (from slot 2) three and a half: three.
  EXPECT_TRUE(SpreadCriticals("D", 14 * 3, 3, *bench.Session));
  EXPECT_EQ(bench.Cursor(SheetH), 4);
  EXPECT_EQ(bench.Cursor(SheetCT), 11);
  EXPECT_EQ(bench.Cursor(SheetRL), 5);
  EXPECT_EQ(bench.Cursor(SheetRT), 13);
  EXPECT_EQ(bench.Cursor(SheetRA), 11);
  EXPECT_FALSE(SpreadCriticals("D", 3, 3, *bench.Session));
  // What is left for single slots: head 4, CT 11-12, arms 11-12, legs 5-6: eleven.
  EXPECT_TRUE(SpreadCriticals("S", 11, 1, *bench.Session));
  EXPECT_FALSE(SpreadCriticals("S", 1, 1, *bench.Session));
}

TEST(SheetSlots, FourLeggedFrontLegsFillOnlyToSlotSix) {
  SlotBench bench(InnerSphereFourLegged);
  SpreadCriticals("T", 40, 1, *bench.Session);
  EXPECT_EQ(bench.Cursor(SheetRA), 7);
  EXPECT_EQ(bench.Cursor(SheetLA), 7);
  EXPECT_EQ(bench.Device.At(62, 34), ' ');  // no seventh slot row
}

}  // namespace
}  // namespace torva
