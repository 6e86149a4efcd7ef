// Record sheets: one drawing on the text-grid device, one sheet exported in-process to each format,
// and `torva sheet --all` over a file of 1,000 designs (the built tool, run as a user runs it) into
// a new folder and into one that holds the last run's sheets; beside them, reading the same mech
// file, the yardstick every sheet is measured against.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "busy_design.h"
#include "files/design_record.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "scratch_files.h"
#include "sheets/record_sheet.h"
#include "sheets/text_grid_device.h"
#include "tool_path.h"
#if TORVA_HAVE_QT
#include "platform/qt/draw_file_devices.h"
#endif

namespace torva {
namespace {

namespace fs = std::filesystem;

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
// One sheet into a file's bytes in memory: 0 PDF, 1 SVG, 2 PNG at 150 dpi.
void BM_SheetInProcess(benchmark::State& state) {
  auto session = BusyDesign("Bench");
  using Maker = std::unique_ptr<FileDrawDevice> (*)(const std::string&, const ExportPage&);
  const Maker makers[] = {MakePdfDevice, MakeSvgDevice, MakePngDevice};
  const Maker make = makers[state.range(0)];
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto device = make("", {PaperSize::A4, 150});
    device->BeginDocument(session->MechName);
    device->BeginPage();
    DrawRecordSheet(*device, kNoWindow, 1.0f, false, *session);
    device->EndPage();
    benchmark::DoNotOptimize(device->EndDocument());
    bytes = device->Document().size();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SheetInProcess)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
#endif

// The torva tool to run: --torva=PATH, else beside this benchmark, else in its build tree.
std::string gTorva;

const bench::ScratchFolder& Scratch() {
  static const bench::ScratchFolder folder("torva-bench-sheets");
  return folder;
}

// The file of 1,000 busy designs, made once.
const std::string& ThousandDesigns() {
  static const std::string path = [] {
    const std::string file = Scratch() / "THOUSAND.MEC";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 1000; ++i) {
      const auto bytes = EncodeRecord(BuildRecord(*BusyDesign("Bench " + std::to_string(i))));
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return file;
  }();
  return path;
}

// The yardstick: reading every record of the same file and opening it as a design.
void BM_ReadThousandDesigns(benchmark::State& state) {
  const std::string& file = ThousandDesigns();
  for (auto _ : state) {
    std::error_code error;
    auto records = RecordFile::Open(file, RecordFile::Mode::Read, kRecordSize3, error);
    int tons = 0;
    for (auto bytes = records->Next(); !bytes.empty(); bytes = records->Next())
      tons += DecodeRecord3(bytes.first<kRecordSize3>()).MechTonnage;
    benchmark::DoNotOptimize(tons);
  }
}
BENCHMARK(BM_ReadThousandDesigns)->Unit(benchmark::kMillisecond);

// --all over the file: range(0) the format (0 txt, 1 pdf, 2 png at 150 dpi, 3 svg); range(1) 1 when
// the folder already holds the last run's sheets, 0 for a new folder each time.
void BM_SheetAllThousandDesigns(benchmark::State& state) {
  const fs::path tool = gTorva;
  if (gTorva.empty() || !fs::exists(tool)) {
    state.SkipWithError("no torva tool found: pass --torva=PATH");
    return;
  }
  const char* formats[] = {"txt", "pdf", "png", "svg"};
  const std::string format = formats[state.range(0)];
  const bool existing = state.range(1) != 0;
  const fs::path folder = Scratch() / ("sheets-" + format);
  const std::string command = "'" + tool.string() + "' sheet '" + ThousandDesigns() + "' --all -o '" + folder.string() +
                              "' --format " + format + " --dpi 150 2>/dev/null";
  std::error_code ignored;
  if (existing && std::system(command.c_str()) != 0) state.SkipWithError("torva sheet failed");
  for (auto _ : state) {
    if (!existing) {
      state.PauseTiming();
      fs::remove_all(folder, ignored);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(std::system(command.c_str()));
  }
  fs::remove_all(folder, ignored);
  // The children's peak memory: the largest of any run of the tool so far.
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["child_max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SheetAllThousandDesigns)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  torva::gTorva = torva::bench::FindTool(torva::bench::TakeToolArgument(argc, argv, "torva"), "torva");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
