#pragma once
// What the benchmarks that time a command against its yardstick in the same run share: the median
// of each side's times, and closing a file they made only once it is on the disk (a file whose
// pages still wait for writeback reads slower, which would charge that to whatever reads it first).

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace torva::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

inline void CloseSynced(std::FILE* file) {
  std::fflush(file);
  if (::fsync(fileno(file)) != 0) std::abort();
  std::fclose(file);
}

}  // namespace torva::bench
