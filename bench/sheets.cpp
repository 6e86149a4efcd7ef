// Record sheets: one drawing on the text-grid device, one PDF export, and `torva sheet --all` over
// a file of 1,000 designs (the built tool, run as a user runs it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/design_record.h"
#include "files/mech_record.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "sheets/record_sheet.h"
#include "sheets/text_grid_device.h"
#if TORVA_HAVE_QT
#include "platform/qt/draw_file_devices.h"
#endif

namespace torva {
namespace {

namespace fs = std::filesystem;

// A busy sheet: XL engine, Endo Steel, double heat sinks spread, weapons, ammunition and equipment.
std::unique_ptr<MechEditSession> BusyDesign(const std::string& name) {
  auto s = CreateSession(1);
  s->MechName = name;
  s->MechTonnage = 75;
  s->WalkingMP = 4;
  s->NumHeatSinks = 16;
  ApplyMechType(*s, InnerSphereMech);
  s->XLEngine = true;
  s->EndoSteel = true;
  s->Armor.Head = 9;
  s->Armor.CenterTorso = 34;
  s->Armor.CenterTorsoRear = 12;
  s->Armor.RLTorso = 24;
  s->Armor.RLTorsoRear = 8;
  s->Armor.RLArm = 24;
  s->Armor.RLLeg = 30;
  for (int id : {3, 3, 4, 4, 4, 4}) s->IE.Insert(id, "RA");  // large and medium lasers
  for (int id : {79, 81}) s->IE.Insert(id, "LT");           // LRM-20, SRM-4
  for (int id : {130, 130, 145}) s->IE.Insert(id, "LT");    // their ammunition
  for (int id : {55, 55, 55, 55}) s->IE.Insert(id, "RL");   // jump jets
  s->IE.Insert(53, "RT");                                   // Guardian ECM
  SettleLoadedDesign(*s);
  return s;
}

void BM_SheetOnTextGrid(benchmark::State& state) {
  auto session = BusyDesign("Bench");
  TextGridDevice device;
  for (auto _ : state) {
    device.Clear();
    benchmark::DoNotOptimize(DrawRecordSheet(device, kNoWindow, 1.0f, false, *session));
  }
}
BENCHMARK(BM_SheetOnTextGrid)->Unit(benchmark::kMicrosecond);

#if TORVA_HAVE_QT
void BM_SheetToPdf(benchmark::State& state) {
  auto session = BusyDesign("Bench");
  const std::string path = (fs::temp_directory_path() / "torva_bench_sheet.pdf").string();
  for (auto _ : state) {
    auto device = MakePdfDevice(path, {PaperSize::A4, 150});
    device->BeginDocument(session->MechName);
    device->BeginPage();
    DrawRecordSheet(*device, kNoWindow, 1.0f, false, *session);
    device->EndPage();
    benchmark::DoNotOptimize(device->EndDocument());
  }
}
BENCHMARK(BM_SheetToPdf)->Unit(benchmark::kMillisecond);
#endif

// The torva tool beside this benchmark in the build tree.
fs::path TorvaTool() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "apps" / "torva" / "torva";
}

void BM_SheetAllThousandDesigns(benchmark::State& state) {
  const fs::path tool = TorvaTool();
  if (!fs::exists(tool)) {
    state.SkipWithError("the torva tool is not built");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / "torva_bench_all";
  fs::create_directories(dir);
  const fs::path file = dir / "THOUSAND.MEC";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 1000; ++i) {
      const auto bytes = EncodeRecord(BuildRecord(*BusyDesign("Bench " + std::to_string(i))));
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  const std::string command = "'" + tool.string() + "' sheet '" + file.string() + "' --all -o '" +
                              (dir / "sheets").string() + "' --format " + std::string(state.range(0) ? "pdf" : "txt") +
                              " 2>/dev/null";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_SheetAllThousandDesigns)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
