// The converter on a file of 10,000 old records, against copying the file's bytes (the goal:
// within three times).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "converter/file_conversion.h"
#include "files/mech_record_v1.h"
#include "scratch_files.h"

namespace torva {
namespace {

// Both benchmarks work on the same OldFile() bytes, so their times can be compared directly.
constexpr int kRecords = 10000;

// Stands in for the person at the keyboard: it answers Y to every key request and drops all
// printed text, so no prompt can hold up the timed conversion.
class YesConsole : public ConverterConsole {
 public:
  void Print(std::string_view) override {}
  int ReadKey() override { return 'Y'; }
};

// Encodes one record and repeats its bytes kRecords times, so all records are identical. Its 30
// entries hold ids 0 to 29 and cycle through six place spellings: i = 7 gets places[1], "LA".
std::vector<std::uint8_t> OldFile() {
  MECH_INFO_STRUCT_1 r;
  r.MechName = "Old design";
  r.MechTonnage = 50;
  r.WalkingMP = 4;
  r.NumHeatSinks = 10;
  r.MechFlags = 0x001C;
  const char* places[] = {"RA", "LA", "RT(R)", "LL/LT", "CT", "H"};
  for (int i = 0; i < 30; ++i) r.IE.EIL[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(i), places[i % 6]};
  const RecordBytes1 one = EncodeRecord(r);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < kRecords; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
  return bytes;
}

// Uses the same folder path as the conversion benchmark, which works because the two run one after
// the other and each removes the folder on return.
void BM_CopyOldFileBytes(benchmark::State& state) {
  const bench::ScratchFolder folder("torva-bench-fix");
  const std::string from = folder / "OLD.MEC";
  bench::WriteWholeFile(from, OldFile());
  for (auto _ : state) bench::CopyFileBytes(from, folder / "COPY.MEC");
}
BENCHMARK(BM_CopyOldFileBytes)->Unit(benchmark::kMillisecond);

void BM_Convert10kOldRecords(benchmark::State& state) {
  const bench::ScratchFolder folder("torva-bench-fix");
  const std::string path = folder / "OLD.MEC";
  const auto old = OldFile();
  YesConsole console;
  for (auto _ : state) {
    // The old file is put back before each pass, outside the timing, so that every pass starts
    // from unconverted records.
    state.PauseTiming();
    bench::WriteWholeFile(path, old);
    state.ResumeTiming();
    if (Convert(path, console) != ConversionResult::Converted) state.SkipWithError("conversion failed");
  }
}
BENCHMARK(BM_Convert10kOldRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
