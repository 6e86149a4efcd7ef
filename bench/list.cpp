// `torva list` over a file of 100,000 records, against reading the file's bytes alone; the peak
// memory of the process is reported so growth with the record count shows.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "files/mech_record.h"

namespace {

// Both benchmarks read one scratch file, written on the first call to MechFile and reused for the
// rest of the process, so the writing falls before a timed loop. The raw read sets the floor, and
// the listing runs once as plain text and once as JSON, with its output sent to /dev/null so that
// no terminal is timed.
constexpr int kRecords = 100000;

const std::string& MechFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "torva-bench-list.MEC";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    for (int i = 0; i < kRecords; ++i) {
      torva::MECH_INFO_STRUCT_3 record;
      const std::string name = "Design " + std::to_string(i);
      std::snprintf(record.MechName.Chars, sizeof record.MechName.Chars, "%s", name.c_str());
      // Tonnage runs from 20 to 100 in steps of 5: i = 16 gives 100 and i = 17 is back at 20.
      record.MechTonnage = static_cast<std::uint8_t>(20 + 5 * (i % 17));
      record.MechType = static_cast<std::uint8_t>(i % 6);
      record.WalkingMP = 4;
      record.NumHeatSinks = 10;
      const auto bytes = torva::EncodeRecord(record);
      std::fwrite(bytes.data(), 1, bytes.size(), out);
    }
    std::fclose(out);
    return file.string();
  }();
  return path;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux this is in kilobytes and is the high-water mark of the whole process. It never falls,
  // so a later benchmark's figure includes the peaks of those run before it.
  return usage.ru_maxrss;
}

void BM_ReadFileBytes(benchmark::State& state) {
  const std::string& path = MechFile();
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_TorvaList(benchmark::State& state) {
  const std::string& path = MechFile();
  std::FILE* sink = std::fopen("/dev/null", "w");
  const bool json = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(torva::cli::RunList(path, json, sink));
  std::fclose(sink);
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}
BENCHMARK(BM_TorvaList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
