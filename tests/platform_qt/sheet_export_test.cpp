// A whole record sheet exported through the Qt devices: the PDF parses, has one page and carries
// the sheet's texts as text; the PNG has the paper's size at the asked resolution.
#include <gtest/gtest.h>

#include "command_output.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "catalog/catalog.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/qt/draw_file_devices.h"
#include "sheets/record_sheet.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// The rear laser in "LT(R)" yields the "LT(R) Medium Laser" entry that the PDF test looks for.
// SettleLoadedDesign comes last, once tonnage, type, armor and equipment are all in place.
std::unique_ptr<MechEditSession> Design() {
  auto s = CreateSession(1);
  s->MechName = "Hauberk HK-2";
  s->MechTonnage = 55;
  s->WalkingMP = 5;
  s->NumHeatSinks = 12;
  ApplyMechType(*s, InnerSphereMech);
  s->Armor.Head = 9;
  s->Armor.CenterTorso = 24;
  s->IE.Insert(4, "RA");  // Medium Laser
  s->IE.Insert(4, "LT(R)");
  SettleLoadedDesign(*s);
  return s;
}

// Each step runs only if the one before it succeeded. EndDocument stands left of the &&, so the
// document is finished even when DrawRecordSheet returns false, which still makes the export count
// as failed.
bool Export(FileDrawDevice& device, MechEditSession& session) {
  if (!device.BeginDocument(session.MechName) || !device.BeginPage()) return false;
  const bool legal = DrawRecordSheet(device, kNoWindow, 1.0f, false, session);
  device.EndPage();
  return device.EndDocument() && legal;
}

// The folder is shared and stays after the run, and create_directories accepts one that exists, so
// each test needs its own file name.
fs::path Temp(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / "torva_sheet_export";
  fs::create_directories(dir);
  return dir / name;
}

TEST(SheetExport, PdfIsOnePageWithTheSheetsTexts) {
  auto session = Design();
  const fs::path path = Temp("hauberk.pdf");
  auto device = MakePdfDevice(path.string(), {PaperSize::Letter, 150});
  ASSERT_TRUE(Export(*device, *session)) << device->Error();
  // Standard error is captured too, so a complaint from pdfinfo shows up in the failure message.
  const std::string info = testing::CommandOutput("pdfinfo '" + path.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Hauberk HK-2"), std::string::npos) << info;
  const std::string text = testing::CommandOutput("pdftotext -layout '" + path.string() + "' - 2>&1");
  for (const char* expected : {"Hauberk HK-2", "Inner Sphere Mech Damage Sheet", "Torva 3.0b", "LT(R) Medium Laser",
                               "28 Ammo explosion, avoid on 8+", "Engine Hits: ooo"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(SheetExport, PngHasThePaperAtTheAskedDpi) {
  auto session = Design();
  const fs::path path = Temp("hauberk.png");
  auto device = MakePngDevice(path.string(), {PaperSize::A4, 96});
  ASSERT_TRUE(Export(*device, *session)) << device->Error();
  const QImage image(QString::fromStdString(path.string()));
  ASSERT_FALSE(image.isNull());
  // A4 is 210 x 297 mm: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded to 794 and
  // 1123.
  EXPECT_EQ(image.width(), 794);
  EXPECT_EQ(image.height(), 1123);
  // Ink on the page: the title row is not blank paper.
  bool ink = false;
  // Scans rows 24 to 59, starting a quarter inch down at 96 dpi, and stops at the first dark
  // pixel.
  for (int x = 0; x < image.width() && !ink; ++x)
    for (int y = 24; y < 60 && !ink; ++y) ink = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace torva
