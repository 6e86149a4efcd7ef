// `torva export` and `torva import` run as a user runs them, each against its yardstick in the same
// benchmark, run after run in turn: export of 100k and 1M designs against `cat` of the JSON it
// writes; import of 10k and 100k designs, into a new file and into a file of 100k other designs,
// against export of the same designs. Each reports the medians of both, their ratio, the time per
// design and the peak memory of the torva run.
//
//   bench_json_export_import [--torva=PATH] [benchmark options]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/mech_record.h"
#include "paired_runs.h"
#include "run_program.h"
#include "sample_designs.h"
#include "scratch_files.h"
#include "tool_path.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

std::string gTorva;


bench::ScratchFolder& Folder() {
  static bench::ScratchFolder folder("torva-bench-json");
  return folder;
}

// The samples over and over, each under a name of its own ("Design 17", or "Stored 17").
std::string MechFile(int records, const std::string& prefix = "Design") {
  const std::string path = Folder() / (prefix + "-" + std::to_string(records) + ".MEC");
  if (fs::exists(path)) return path;
  const auto samples = samples::SampleRecords();
  std::FILE* out = bench::CreateForBenchmark(path);
  for (int i = 0; i < records; ++i) {
    MECH_INFO_STRUCT_3 record = samples[static_cast<std::size_t>(i) % samples.size()];
    record.MechName = FixedText<64>{};
    std::snprintf(record.MechName.Chars, sizeof record.MechName.Chars, "%s %d", prefix.c_str(), i);
    const auto encoded = EncodeRecord(record);
    std::fwrite(encoded.data(), 1, encoded.size(), out);
  }
  // On the disk before anything reads it, so that no run waits for its writeback.
  bench::CloseSynced(out);
  return path;
}

// The export of the file, made once with the tool itself.
std::string JsonFile(int records) {
  const std::string path = Folder() / ("designs-" + std::to_string(records) + ".json");
  if (fs::exists(path)) return path;
  if (bench::RunProgram({gTorva, "export", MechFile(records), "-o", path}).Status != 0) std::abort();
  return path;
}

// Runs the command and its yardstick in turn; `prepare` (outside the timing) sets up each run.
void Compare(benchmark::State& state, const std::vector<std::string>& command, const std::vector<std::string>& reference,
             int records, const std::function<void()>& prepare = [] {}) {
  if (gTorva.empty()) {
    state.SkipWithError("torva was not found: pass --torva=PATH");
    return;
  }
  if (const auto result = bench::CompareInPairs(state, command, reference, prepare))
    state.counters["us_per_design"] = result->Seconds * 1e6 / records;
}

// Goal: within 4 times `cat` of the JSON written.
void BM_ExportAgainstCatOfItsJson(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  Compare(state, {gTorva, "export", MechFile(records)}, {"/bin/cat", JsonFile(records)}, records);
}
BENCHMARK(BM_ExportAgainstCatOfItsJson)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// Goal: 100k within 3 times the export of the same designs, and 100k / 10k at most 12 (linear).
// The second argument 1 imports into a file of 100k other designs, copied afresh for every run.
void BM_ImportAgainstExport(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const bool intoFull = state.range(1) != 0;
  const std::string dest = Folder() / "dest.MEC";
  const std::string stored = intoFull ? MechFile(100000, "Stored") : "";
  const std::string json = JsonFile(records);
  Compare(state, {gTorva, "import", json, dest, "--yes"}, {gTorva, "export", MechFile(records)}, records, [&] {
    fs::remove(dest);
    if (intoFull) fs::copy_file(stored, dest);
  });
  fs::remove(dest);
}
BENCHMARK(BM_ImportAgainstExport)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  torva::gTorva = torva::bench::FindTool(torva::bench::TakeToolArgument(argc, argv, "torva"), "torva");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
