#pragma once
// Drawing designs built in code for the record-sheet tests, and the golden comparison of a drawn
// sheet with a checked-in text grid.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "../support/design_builder.h"
#include "sheets/record_sheet.h"
#include "platform/sheet_grid.h"
#include "platform/text_grid_device.h"

namespace torva::sheet_test {

using namespace torva::testing;

struct DrawnSheet {
  TextGridDevice Device;
  bool Legal = false;
};

inline std::unique_ptr<DrawnSheet> Draw(MechEditSession& session, const SheetServices& services = {},
                                        bool interactive = false) {
  auto sheet = std::make_unique<DrawnSheet>();
  sheet->Legal = DrawRecordSheet(sheet->Device, 1, 1.0f, interactive, session, services);
  return sheet;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares every cell of the grid with the golden text grid; a missing or different golden leaves
// the drawn grid beside the build for review.
inline void ExpectMatchesGolden(const TextGridDevice& device, const std::string& name) {
  const std::filesystem::path golden = std::filesystem::path(TORVA_TEST_DATA_DIR) / "sheets" / (name + ".txt");
  const std::filesystem::path actual = std::filesystem::path(TORVA_BINARY_DIR) / "sheet_goldens" / (name + ".txt");
  const std::string expected = ReadFile(golden);
  std::istringstream lines(expected);
  std::string line;
  int differences = 0;
  for (int row = 0; row < kSheetRows; ++row) {
    if (!std::getline(lines, line)) line.clear();
    line.resize(kSheetColumns, ' ');
    const std::string_view drawn = device.RowText(row);
    if (drawn == line) continue;
    std::size_t column = 0;
    while (drawn[column] == line[column]) ++column;
    if (++differences <= 5)
      ADD_FAILURE() << name << ": row " << row << " differs from column " << column << "\n  golden: " << line
                    << "\n  drawn:  " << drawn;
  }
  if (expected.empty() || differences > 0) {
    std::filesystem::create_directories(actual.parent_path());
    std::ofstream(actual, std::ios::binary) << device.Picture();
    ADD_FAILURE() << name << ": " << differences << " rows differ; the drawn sheet is in " << actual;
  }
}

}  // namespace torva::sheet_test
