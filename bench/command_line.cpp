// The built `torva` run as a user runs it, each command against its yardstick in the same
// benchmark, run after run in turn: `cat` of the same file for list, list --json, show and sort,
// and `torvafix` with no argument for a list of an empty file (the cost of starting at all). Each
// benchmark reports the medians of both and their ratio, and the peak memory of the torva run.
//
//   bench_command_line [--torva=PATH] [--torvafix=PATH] [benchmark options]
//
// Without the paths the tools are looked for beside this program, then in the build tree.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/mech_record.h"
#include "paired_runs.h"
#include "run_program.h"
#include "scratch_files.h"
#include "tool_path.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

std::string gTorva, gTorvafix;


// How the designs of a benchmark file are named.
enum class Names {
  Varied,  // names of every length and kind, differing within their first 16 bytes
  Family,  // many variants of one family, "Bulwark Magistrate BM-1" ...: the first 16 bytes agree
};

// Designs with names of every length and kind, so that sorting has real work to do.
std::string MechFile(int records, Names names = Names::Varied) {
  static bench::ScratchFolder folder("torva-bench-cli");
  const std::string path =
      folder / ((names == Names::Family ? "FAMILY-" : "DESIGNS-") + std::to_string(records) + ".MEC");
  if (fs::exists(path)) return path;
  std::mt19937 random(static_cast<unsigned>(records));
  static const char* kWords[] = {"Heron", "Vole", "Ash Elk", "Glasswing", "Ironroot", "Tinder", "Lantern", "Red Owl"};
  // Written a piece at a time: the memory of this process counts in what its children report.
  std::FILE* out = bench::CreateForBenchmark(path);
  for (int i = 0; i < records; ++i) {
    MECH_INFO_STRUCT_3 record;
    const std::string name =
        names == Names::Family
            ? "Bulwark Magistrate BM-" + std::to_string(random() % 1000000)
            : std::string(kWords[random() % 8]) + " " + std::string(1, static_cast<char>('A' + random() % 26)) +
                  std::to_string(random() % 100000) + (random() % 4 == 0 ? " \"Custom\" \\ variant" : "");
    std::snprintf(record.MechName.Chars, sizeof record.MechName.Chars, "%s", name.c_str());
    record.MechTonnage = static_cast<std::uint8_t>(20 + 5 * (random() % 17));
    record.MechType = static_cast<std::uint8_t>(random() % 6);
    record.WalkingMP = 4;
    record.NumHeatSinks = 10;
    const auto encoded = EncodeRecord(record);
    std::fwrite(encoded.data(), 1, encoded.size(), out);
  }
  // On the disk before anything reads it: `cat` of a file whose pages still wait to be written
  // back took 25-40% longer, which made the yardstick read slow.
  bench::CloseSynced(out);
  return path;
}

// The name of the file's last design, as show is asked for it.
std::string LastName(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  std::fseek(in, -static_cast<long>(kRecordSize3), SEEK_END);
  char record[kRecordSize3];
  if (std::fread(record, 1, sizeof record, in) != sizeof record) std::abort();
  std::fclose(in);
  return std::string(record + 1, strnlen(record + 1, 64));
}

void Compare(benchmark::State& state, const std::vector<std::string>& command, const std::vector<std::string>& reference,
             int records) {
  if (command[0].empty() || reference[0].empty()) {
    state.SkipWithError("a tool was not found: pass --torva=PATH and --torvafix=PATH");
    return;
  }
  const auto result = bench::CompareInPairs(state, command, reference);
  if (result && records > 0)
    state.counters["peak_B_per_record"] = static_cast<double>(result->PeakKilobytes) * 1024.0 / records;
}

void BM_List(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string file = MechFile(records);
  Compare(state, {gTorva, "list", file}, {"/bin/cat", file}, records);
}
BENCHMARK(BM_List)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ListJson(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string file = MechFile(records);
  Compare(state, {gTorva, "list", "--json", file}, {"/bin/cat", file}, records);
}
BENCHMARK(BM_ListJson)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ShowLastDesign(benchmark::State& state) {
  const std::string file = MechFile(100000);
  Compare(state, {gTorva, "show", file, LastName(file)}, {"/bin/cat", file}, 0);
}
BENCHMARK(BM_ShowLastDesign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// Sorted by tonnage, then name descending; the second argument 1 names the designs as one family,
// whose names agree in more bytes than the sort's quick comparison holds; the third argument 1
// sorts by name alone (the default keys), so that one family's designs all agree in those bytes.
void BM_Sort(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string file = MechFile(records, state.range(1) != 0 ? Names::Family : Names::Varied);
  Compare(state, {gTorva, "sort", file, "--keys", state.range(2) != 0 ? "1" : "2,-1,0"}, {"/bin/cat", file}, records);
}
BENCHMARK(BM_Sort)
    ->Args({1000000, 0, 0})
    ->Args({1000000, 1, 0})
    ->Args({1000000, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

void BM_ListEmptyFile(benchmark::State& state) {
  const std::string file = MechFile(0);
  Compare(state, {gTorva, "list", file}, {gTorvafix}, 0);
}
BENCHMARK(BM_ListEmptyFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  torva::gTorva = torva::bench::FindTool(torva::bench::TakeToolArgument(argc, argv, "torva"), "torva");
  torva::gTorvafix = torva::bench::FindTool(torva::bench::TakeToolArgument(argc, argv, "torvafix"), "torvafix");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
