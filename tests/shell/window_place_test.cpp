// The main window's place, size and maximised state between runs: written at the end into its
// own small file, taken at the next start instead of the first start's size, and a file that is
// missing or damaged gives the first start's place.

#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_folder.h"
#include "editor/edit_session_window.h"
#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/window_place_file.h"

namespace torva {
namespace {

using namespace torva::testing;

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::trunc);
  out << text;
}

TEST(WindowPlaceFile, DamagedOrAbsurdFilesGiveNothing) {
  TempFolder folder;
  const auto file = folder / "place";
  EXPECT_FALSE(ReadWindowPlace(file).has_value()) << "missing";
  for (const char* text : {"", "10 20 300", "10 20 300 200 2\n", "a b c d 0\n", "10 20 -300 200 0\n",
                           "10 20 300 200 0 more\n", "10 20 300 0 1\n", "10 20 300 999999999 1\n"}) {
    WriteText(file, text);
    EXPECT_FALSE(ReadWindowPlace(file).has_value()) << '"' << text << '"';
  }
  WriteText(file, "-1280 20 300 200 1\n");  // left of the primary screen
  const auto place = ReadWindowPlace(file);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->Normal.X, -1280);
  EXPECT_TRUE(place->Maximized);
}

TEST(WindowPlaceFile, TheFolderIsMadeWhenMissing) {
  TempFolder folder;
  const auto file = folder / "config" / "torva" / kWindowPlaceFileName;
  ASSERT_TRUE(WriteWindowPlace(file, {{5, 6, 700, 500}, false}));
  const auto place = ReadWindowPlace(file);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->Normal.Width, 700);
  EXPECT_FALSE(place->Maximized);
}

TEST(WindowPlace, TheNextStartTakesThePlaceTheUserLeft) {
  TempFolder folder;
  const auto file = folder / "config" / kWindowPlaceFileName;
  const auto run = [&](const std::function<void(ScriptDesktop&, Forgebay&)>& use) {
    ScriptDesktop desktop;
    Forgebay program(desktop, StartOptions{.StartFolder = folder.path(), .WindowPlaceFile = file});
    program.Open();
    use(desktop, program);
    Driver(desktop, program.Main()).Menu(kCommandExit);
    program.Run();
  };
  run([](ScriptDesktop& desktop, Forgebay& program) {
    // A first start: the first place, with room for the edit windows.
    EXPECT_EQ(desktop.RoomOf(program.Main()).Layout, &EditBoxTemplate());
    ASSERT_TRUE(program.Main().Geometry().has_value());
    EXPECT_EQ(program.Main().Geometry()->Width, 350);
    // The user moves, sizes and maximises the window.
    program.Main().SetGeometry({120, 80, 900, 700});
    program.Main().SetShowState(ShowState::Maximized);
  });
  const auto written = ReadWindowPlace(file);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->Normal.X, 120);
  EXPECT_TRUE(written->Maximized);
  run([](ScriptDesktop& desktop, Forgebay& program) {
    EXPECT_EQ(desktop.RoomOf(program.Main()).Layout, nullptr) << "the size the user chose, not the first one";
    ASSERT_TRUE(program.Main().Geometry().has_value());
    EXPECT_EQ(program.Main().Geometry()->X, 120);
    EXPECT_EQ(program.Main().Geometry()->Y, 80);
    EXPECT_EQ(program.Main().Geometry()->Width, 900);
    EXPECT_EQ(program.Main().Geometry()->Height, 700);
    EXPECT_EQ(program.Main().GetShowState(), ShowState::Maximized);
  });
}

}  // namespace
}  // namespace torva
