// Record sheets: one drawing on the text-grid device, one sheet exported in-process to each format,
// and `torva sheet --all` over a file of 1,000 designs (the built tool, run as a user runs it) into
// a new folder and into one that holds the last run's sheets, with the tool's peak memory (also
// for 100 designs, to show that it stays flat); beside them, reading the same mech file, the
// yardstick every sheet is measured against.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "busy_design.h"
#include "files/design_record.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "run_program.h"
#include "scratch_files.h"
#include "sheets/record_sheet.h"
#include "platform/text_grid_device.h"
#include "tool_path.h"
#if TORVA_HAVE_QT
#include "platform/qt/draw_file_devices.h"
#endif

namespace torva {
namespace {

namespace fs = std::filesystem;

// The torva tool to run: --torva=PATH, else beside this benchmark, else in its build tree.
std::string gTorva;

const bench::ScratchFolder& Scratch() {
  static const bench::ScratchFolder folder("torva-bench-sheets");
  return folder;
}

// A file of `count` busy designs, made once.
const std::string& BusyDesigns(int count) {
  static std::map<int, std::string> made;
  auto [found, fresh] = made.try_emplace(count, Scratch() / ("DESIGNS" + std::to_string(count) + ".MEC"));
  if (fresh) {
    std::ofstream out(found->second, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) {
      const auto bytes = EncodeRecord(BuildRecord(*BusyDesign("Bench " + std::to_string(i))));
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  return found->second;
}

// The yardstick: reading every record of the same file and opening it as a design.
void BM_ReadThousandDesigns(benchmark::State& state) {
  const std::string& file = BusyDesigns(1000);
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

// Removes a folder of sheets and lets the disk settle (freed blocks, written-back pages), so that
// what one run leaves behind is not charged to the next.
void RemoveAndSettle(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  ::sync();
}

// The mean time of the last new-folder run of each format, for the existing-folder run to compare.
std::map<std::string, double>& NewFolderSeconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}

// --all: range(0) the format (0 txt, 1 pdf, 2 png at 150 dpi, 3 svg); range(1) 1 when the folder
// already holds the last run's sheets, 0 for a new folder each time; range(2) the number of
// designs (the memory of 100 against 1,000 shows whether it stays flat); range(3) 1 for one job
// (-j 1, a batch on one core, where each sync the batch waits for shows). Every run starts from a
// settled disk; counters: the tool's peak memory, and for an existing folder its time against a
// new folder's.
void BM_SheetAll(benchmark::State& state) {
  const fs::path tool = gTorva;
  if (gTorva.empty() || !fs::exists(tool)) {
    state.SkipWithError("no torva tool found: pass --torva=PATH");
    return;
  }
  const char* formats[] = {"txt", "pdf", "png", "svg"};
  const std::string format = formats[state.range(0)];
  const bool existing = state.range(1) != 0;
  const int count = static_cast<int>(state.range(2));
  const bool oneJob = state.range(3) != 0;
  const std::string& designs = BusyDesigns(count);
  const fs::path base = Scratch() / ("sheets-" + format);
  auto command = [&](const fs::path& folder) {
    std::vector<std::string> words{tool.string(), "sheet", designs, "--all", "-o", folder.string(),
                                   "--format",    format,  "--dpi",  "150"};
    // Without --jobs a batch runs on every processor it may use.
    if (oneJob) words.insert(words.end(), {"--jobs", "1"});
    return words;
  };
  if (existing && bench::RunProgram(command(base)).Status != 0) state.SkipWithError("torva sheet failed");
  double seconds = 0;
  double maxRss = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new folder each time, never one just emptied: removing last run's sheets would leave
    // the disk freeing their blocks during this one.
    const fs::path folder = existing ? base : fs::path(base.string() + "-" + std::to_string(run++));
    ::sync();
    state.ResumeTiming();
    const bench::Run result = bench::RunProgram(command(folder));
    seconds += result.Seconds;
    if (result.Status != 0) {
      state.SkipWithError("torva sheet failed");
      break;
    }
    maxRss = std::max(maxRss, static_cast<double>(result.PeakKilobytes) / 1024.0);
  }
  RemoveAndSettle(base);
  for (int i = 0; i < run; ++i) RemoveAndSettle(base.string() + "-" + std::to_string(i));
  state.counters["tool_max_rss_MB"] = maxRss;
  const double mean = seconds / static_cast<double>(state.iterations());
  const std::string key = format + "/" + std::to_string(count) + (oneJob ? "/1" : "");
  if (!existing) NewFolderSeconds()[key] = mean;
  else if (NewFolderSeconds().contains(key)) state.counters["vs_new_folder"] = mean / NewFolderSeconds()[key];
}
// The new-folder runs come before the existing-folder ones they are compared with, and all of them
// before the in-process sheets: a spawned tool's peak memory counts this process's own at the
// spawn, which is small only while nothing has been drawn here.
BENCHMARK(BM_SheetAll)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {1000}, {0}})
    ->Args({1, 0, 1000, 1})
    ->Args({1, 1, 1000, 1})
    ->Args({1, 0, 100, 0})
    ->Args({2, 0, 100, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);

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

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  torva::gTorva = torva::bench::FindTool(torva::bench::TakeToolArgument(argc, argv, "torva"), "torva");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
