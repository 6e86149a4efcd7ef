#pragma once
// What the benchmarks that time a command against its yardstick in the same run share: the median
// of each side's times, and input files written and held in the page cache as a user's file is:
// through large writes, and closed only once on the disk (a file whose pages still wait for
// writeback reads slower, which would charge that to whatever reads it first).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"

namespace torva::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A file for a benchmark's input, written through a large buffer. How a file was written decides
// how the page cache holds it: written in the C library's 4 KiB pieces it sits in 4 KiB pages, and
// reading it back (by `cat` as by torva) takes about twice as long as reading a file written in
// large pieces, copied, or read from the disk, which sit in large pages.
// One such file is written at a time (the C library takes the size of a buffer only with the
// buffer itself), and closed with CloseSynced.
inline std::FILE* CreateForBenchmark(const std::string& path) {
  static std::vector<char> buffer(1 << 20);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::setvbuf(file, buffer.data(), _IOFBF, buffer.size()) != 0) std::abort();
  return file;
}

inline void CloseSynced(std::FILE* file) {
  std::fflush(file);
  if (::fsync(fileno(file)) != 0) std::abort();
  std::fclose(file);
}

// What CompareInPairs found of the command: its median time and its peak memory.
struct PairedResult {
  double Seconds = 0;
  long PeakKilobytes = 0;
};

// Runs `command` and its yardstick `reference` in turn in every iteration (`prepare` before each run
// of the command, outside the timing) and reports both medians (torva_ms, reference_ms), their ratio
// and the command's peak memory (peak_kB). Nothing when the command failed (the benchmark then says so).
inline std::optional<PairedResult> CompareInPairs(benchmark::State& state, const std::vector<std::string>& command,
                                                  const std::vector<std::string>& reference,
                                                  const std::function<void()>& prepare = [] {}) {
  std::vector<double> ours, theirs;
  long peak = 0;
  for (auto _ : state) {
    theirs.push_back(RunProgram(reference).Seconds);
    prepare();
    const Run run = RunProgram(command);
    if (run.Status != 0) {
      state.SkipWithError("the command failed");
      return std::nullopt;
    }
    ours.push_back(run.Seconds);
    peak = std::max(peak, run.PeakKilobytes);
    state.SetIterationTime(run.Seconds);
  }
  const double a = Median(ours), b = Median(theirs);
  state.counters["torva_ms"] = a * 1e3;
  state.counters["reference_ms"] = b * 1e3;
  state.counters["ratio"] = b > 0 ? a / b : 0;
  state.counters["peak_kB"] = static_cast<double>(peak);
  return PairedResult{a, peak};
}

}  // namespace torva::bench
