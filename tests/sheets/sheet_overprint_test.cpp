// Legal designs whose texts the grid would let run into other texts or through box borders: the
// rear centre-torso circles of a heavy design stay inside the back-armour box, and the longest
// critical entry ("Triple Strength Myomer") fits its table in the right-hand column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sheets/sample_designs.h"
#include "sheet_test_designs.h"

namespace torva::sheet_test {
namespace {

// Every text that crosses the right border of a box, on a row inside it. (A box stands a margin
// outside its corner cells: its left border passes before its first column, its right border
// through its last.)
std::vector<std::string> TextsThroughBorders(const TextGridDevice& device) {
  std::vector<std::string> found;
  for (const auto& box : device.Boxes())
    for (const auto& text : device.Texts()) {
      if (text.Row <= box.Row1 || text.Row >= box.Row2) continue;
      const int last = text.Column + static_cast<int>(text.Text.size()) - 1;
      const int border = box.Column2;
      if (text.Column <= border && last >= border && text.Text[static_cast<std::size_t>(border - text.Column)] != ' ')
        found.push_back(text.Text + " at column " + std::to_string(text.Column) + ", row " + std::to_string(text.Row));
    }
  return found;
}

TEST(SheetOverprints, SixtyRearCentreTorsoPointsStayInTheBackArmorBox) {
  for (const int rear : {50, 55, 60, 62}) {
    SCOPED_TRACE(std::to_string(rear) + " rear points");
    auto s = NewDesign("Colossus", InnerSphereMech, 100, 3, 10);
    Armor(*s, 9, 62 - rear, rear, 42, 21, 34, 41);
    Settle(*s);
    auto sheet = Draw(*s);
    const TextGridDevice& grid = sheet->Device;
    // The first fifty as ever: five rows of ten from column 55.
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(grid.RowText(row).substr(55, 10), "oooooooooo") << row;
    // The rest down the free column beside them, then the one left of them, never on row 26.
    int extra = 0;
    for (const int column : {65, 53, 66, 54})
      for (int row = 21; row <= 25; ++row) extra += grid.At(column, row) == 'o' ? 1 : 0;
    EXPECT_EQ(extra, rear - 50);
    EXPECT_EQ(grid.RowText(26).substr(59, 9), "Right Arm");
    EXPECT_EQ(grid.RowText(26).substr(43, 35).find('o'), std::string_view::npos);
    // The side torsos' rear circles keep their places.
    EXPECT_EQ(grid.RowText(21).substr(43, 10), "oooooooooo");
    EXPECT_EQ(grid.RowText(21).substr(67, 10), "oooooooooo");
  }
}

TEST(SheetOverprints, TripleStrengthMyomerFitsTheRightHandTables) {
  auto s = NewDesign("Brawler", InnerSphereMech, 50, 5, 10);
  s->TSM = true;
  Settle(*s);
  auto sheet = Draw(*s);
  bool rightHand = false;
  for (const auto& text : sheet->Device.Texts()) rightHand |= text.Column == 62 && text.Text == "Triple Strength Myomer";
  EXPECT_TRUE(rightHand);
  EXPECT_EQ(TextsThroughBorders(sheet->Device), std::vector<std::string>{});
}

TEST(SheetOverprints, NoSampleSheetRunsThroughABoxBorder) {
  for (const auto& make : {Warden, Skirmisher, Strider, Kestrel}) {
    auto s = make();
    auto sheet = Draw(*s);
    EXPECT_EQ(TextsThroughBorders(sheet->Device), std::vector<std::string>{}) << s->MechName;
  }
}

}  // namespace
}  // namespace torva::sheet_test
