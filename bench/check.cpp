// `torva check` over a file of 100,000 legal designs (the samples over and over, each under a name
// of its own): designs checked per second on one core, and the process's peak memory, which must
// not grow with the file.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "cmd_check.h"
#include "sample_designs.h"
#include "scratch_files.h"

namespace {

constexpr int kRecords = 100000;

const std::string& MechFile() {
  static torva::bench::ScratchFolder folder("torva-bench-check");
  static const std::string path = [] {
    const auto samples = torva::samples::SampleRecords();
    // Written a record at a time, so that the peak memory is the checking's own.
    const std::string file = folder / "designs.MEC";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    for (int i = 0; i < kRecords; ++i) {
      torva::MECH_INFO_STRUCT_3 record = samples[static_cast<std::size_t>(i) % samples.size()];
      std::snprintf(record.MechName.Chars, sizeof record.MechName.Chars, "Design %d", i);
      const auto encoded = torva::EncodeRecord(record);
      std::fwrite(encoded.data(), 1, encoded.size(), out);
    }
    std::fclose(out);
    return file;
  }();
  return path;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_TorvaCheck(benchmark::State& state) {
  const std::string& path = MechFile();
  std::FILE* sink = std::fopen("/dev/null", "w");
  const bool json = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(torva::cli::RunCheck(path, {}, json, sink));
  std::fclose(sink);
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}
BENCHMARK(BM_TorvaCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
