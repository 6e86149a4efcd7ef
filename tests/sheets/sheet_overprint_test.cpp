// Legal designs whose texts the grid would let run into other texts or through box borders: the
// rear centre-torso circles of a heavy design stay inside the back-armour box, apart from the side
// torsos' blocks, and the longest critical entry ("Triple Strength Myomer") fits its table and
// never runs into the next table's LOW or HIGH marker.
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

// The blocks of circles in a row of the back-armour box, as (first column, last column) runs.
std::vector<std::pair<int, int>> CircleRuns(const TextGridDevice& grid, int row) {
  std::vector<std::pair<int, int>> runs;
  for (int column = 43; column <= 79; ++column) {
    if (grid.At(column, row) != 'o') continue;
    if (!runs.empty() && runs.back().second == column - 1) runs.back().second = column;
    else runs.emplace_back(column, column);
  }
  return runs;
}

TEST(SheetOverprints, RearCentreTorsoPointsAboveFiftyStayInTheBackArmorBoxApartFromTheSides) {
  struct Case {
    int Rear;
    int RightTorsoColumn;  // where the right torso's block and label stand
    std::vector<std::pair<int, int>> Row21;
  };
  for (const Case& c : {Case{50, 67, {{43, 52}, {55, 64}, {67, 76}}}, Case{55, 69, {{43, 52}, {55, 65}, {69, 78}}},
                        Case{62, 69, {{43, 52}, {55, 67}, {69, 78}}}}) {
    SCOPED_TRACE(std::to_string(c.Rear) + " rear points");
    auto s = NewDesign("Colossus", InnerSphereMech, 100, 3, 10);
    Armor(*s, 9, 62 - c.Rear, c.Rear, 42, 21, 34, 41);
    Settle(*s);
    auto sheet = Draw(*s);
    const TextGridDevice& grid = sheet->Device;
    // The first fifty as ever: five rows of ten from column 55; the rest down the columns right of
    // them; a blank column between every two blocks, and nothing on row 26.
    int centre = 0;
    for (int row = 21; row <= 25; ++row)
      for (int column = 55; column < c.RightTorsoColumn - 1; ++column) centre += grid.At(column, row) == 'o' ? 1 : 0;
    EXPECT_EQ(centre, c.Rear);
    EXPECT_EQ(CircleRuns(grid, 21), c.Row21);
    EXPECT_EQ(grid.RowText(20).substr(static_cast<std::size_t>(c.RightTorsoColumn), 9), "Rt. Torso");
    EXPECT_EQ(grid.RowText(26).substr(59, 9), "Right Arm");
    EXPECT_EQ(grid.RowText(26).substr(43, 37).find('o'), std::string_view::npos);
  }
}

// The LOW and HIGH markers stand just left of their slot labels, with a blank column before them,
// so that the longest entry of the table to their left ("Triple Strength Myomer", spread into the
// head, a side torso and the centre torso) never runs into them.
TEST(SheetOverprints, TheLongestEntriesEndABlankColumnBeforeTheNextTablesMarkers) {
  auto s = NewDesign("Brawler", InnerSphereMech, 50, 5, 10);
  s->TSM = true;
  Settle(*s);
  auto sheet = Draw(*s);
  const TextGridDevice& grid = sheet->Device;
  int markers = 0;
  for (const int column : {4, 31, 58})
    for (int row = 27; row <= 57; ++row) {
      if (std::string_view("LOWHIG").find(grid.At(column, row)) == std::string_view::npos) continue;
      ++markers;
      EXPECT_EQ(grid.At(column - 1, row), column == 4 ? '|' : ' ') << "column " << column << ", row " << row;
      EXPECT_NE(grid.At(column + 1, row), ' ') << "column " << column << ", row " << row;
    }
  EXPECT_EQ(markers, 5 * 7);  // LOW and HIGH beside both arms and the three torsos, none by the head
  int myomer = 0;
  for (const auto& text : grid.Texts()) myomer += text.Text == "Triple Strength Myomer" ? 1 : 0;
  EXPECT_EQ(myomer, 6);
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
