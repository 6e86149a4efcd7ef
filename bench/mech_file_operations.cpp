// Saving into and deleting from a mech file of 100,000 designs, each against copying the file's
// bytes (the goal: within three times), and the chooser's sort of 100,000 entries (under 50 ms).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "files/design_record.h"
#include "files/mech_file_operations.h"
#include "files/mech_list.h"
#include "files/mech_record.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "paired_runs.h"
#include "scratch_files.h"
#include "terminal_desktop.h"

namespace torva {
namespace {

// The file benchmarks share one big file per record count, built on first use and kept until the
// program ends. Because it is shared, each benchmark that changes it must undo the change within
// the same iteration: the save cuts its appended record off again, and the delete puts back the
// record it took out. The sort works in memory on entries of its own and touches no file.
constexpr int kRecords = 100000;

std::string Name(int i) { return "Bench design " + std::to_string(i); }

// Evaluate comes last, once tonnage, type and walking speed are set, so that what it works out
// belongs to these values.
std::unique_ptr<MechEditSession> Design(const std::string& name, const std::string& file) {
  auto s = CreateSession(1);
  s->MechName = name;
  s->MechTonnage = 50;
  ApplyMechType(*s, InnerSphereMech);
  s->WalkingMP = 4;
  s->FileName = file;
  Evaluate(*s);
  return s;
}

// A big file, made once for all benchmarks of this program.
class BigFile {
 public:
  explicit BigFile(int records)
      : folder_("torva-bench-files-" + std::to_string(records)), path_(folder_ / "BIG.MEC") {
    std::vector<std::uint8_t> bytes;
    // The whole file is put together in memory and written in one go, so a million records need a
    // million times kRecordSize3 bytes here.
    bytes.reserve(static_cast<std::size_t>(records) * kRecordSize3);
    MECH_INFO_STRUCT_3 record = BuildRecord(*Design("x", path_));
    for (int i = 0; i < records; ++i) {
      // The copy below writes no terminator, so the field is reset first and nothing of the
      // previous name can remain. The longest name used, "Bench design 999999", has 19 characters
      // and fits the 64.
      record.MechName = FixedText<64>{};
      const std::string name = Name(i);
      std::copy(name.begin(), name.end(), record.MechName.Chars);
      const RecordBytes3 encoded = EncodeRecord(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    bench::WriteWholeFile(path_, bytes);
  }
  const std::string& Path() const { return path_; }
  std::string Scratch(const std::string& name) const { return folder_ / name; }

 private:
  // Must stay declared before path_, whose initialiser uses it.
  bench::ScratchFolder folder_;
  std::string path_;
};

BigFile& File(int records = kRecords) {
  static std::map<int, std::unique_ptr<BigFile>> files;
  // A new count gives an empty pointer here, filled on the next line. The BigFile lives on the
  // heap, so references handed out stay valid when other counts are added.
  auto& file = files[records];
  if (!file) file = std::make_unique<BigFile>(records);
  return *file;
}

// The questions are answered Yes; what they print goes nowhere.
struct QuietDesktop {
  QuietDesktop() : sink(std::fopen("/dev/null", "w")), desktop(true, stdin, sink) {}
  ~QuietDesktop() { std::fclose(sink); }
  std::FILE* sink;
  cli::TerminalDesktop desktop;
};

void BM_CopyFileBytes(benchmark::State& state) {
  const std::string copy = File().Scratch("COPY.MEC");
  for (auto _ : state) bench::CopyFileBytes(File().Path(), copy);
  std::filesystem::remove(copy);
}
BENCHMARK(BM_CopyFileBytes)->Unit(benchmark::kMillisecond);

// The design is not in the file: the whole file is scanned and the record appended.
void BM_SaveAppendInto100k(benchmark::State& state) {
  QuietDesktop quiet;
  Desktop& desktop = quiet.desktop;
  const std::string& path = File().Path();
  // Taken before the first save: this is the length the file is cut back to after every round.
  const auto size = std::filesystem::file_size(path);
  auto design = Design("Not in the file", path);
  for (auto _ : state) {
    design->Changed = true;
    if (Save(desktop, *design, path) != SaveResult::Saved) state.SkipWithError("save failed");
    state.PauseTiming();
    // Without this the second round would find the design in the file and no longer measure an
    // append, and the file would not keep its 100,000 records.
    std::filesystem::resize_file(path, size);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveAppendInto100k)->Unit(benchmark::kMillisecond);

// One design out of the middle, the file rewritten through a temporary file and synced, against
// its yardstick in the same run: a plain copy of the file's bytes into a new file, synced. Each
// iteration runs both; the medians and their ratio are reported.
void BM_DeleteFrom(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  QuietDesktop quiet;
  Desktop& desktop = quiet.desktop;
  const std::string& path = File(records).Path();
  const std::string copy = File(records).Scratch("COPY.MEC");
  const std::string name = Name(records / 2);
  // Encoded ahead of the loop, from the same Design settings as the file's own records, ready to
  // be put back after each delete.
  const RecordBytes3 record = EncodeRecord(BuildRecord(*Design(name, path)));
  const auto seconds = [](auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::vector<double> deletes, copies;
  for (auto _ : state) {
    copies.push_back(seconds([&] {
      bench::CopyFileBytes(path, copy);
      // fsync acts on the file rather than on the descriptor that wrote it, so opening the copy
      // again is enough to force its data to disk.
      const int fd = ::open(copy.c_str(), O_WRONLY);
      if (fd < 0 || ::fsync(fd) != 0) std::abort();
      ::close(fd);
    }));
    const double took = seconds([&] {
      if (DeleteDesign(desktop, kNoWindow, path, NameKey::Of(name)) != DeleteResult::Deleted)
        state.SkipWithError("delete failed");
    });
    deletes.push_back(took);
    // Only the delete counts as the iteration's time; the copy reaches the report through the
    // counters alone.
    state.SetIterationTime(took);
    // The record goes back at the end, not in its old place, so the next round finds the name
    // again and the file has its full size. This is outside both timings.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) std::abort();
    ::close(fd);
  }
  std::filesystem::remove(copy);
  const auto median = bench::Median;
  state.counters["delete_ms"] = median(deletes) * 1e3;
  state.counters["copy_and_sync_ms"] = median(copies) * 1e3;
  state.counters["ratio"] = median(copies) > 0 ? median(deletes) / median(copies) : 0;
}
// With nine iterations the median is the fifth smallest time (index 9 / 2 = 4), so a few slow disk
// runs do not move it.
BENCHMARK(BM_DeleteFrom)->Arg(kRecords)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

std::vector<MechListEntry> RandomEntries() {
  // The fixed seed gives the same entries in every run, which keeps sort times comparable.
  std::mt19937 random(42);
  std::vector<MechListEntry> entries(kRecords);
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ -";
  for (auto& e : entries) {
    const int length = 5 + static_cast<int>(random() % 20);
    // The - 1 leaves out the string's terminating zero, which would otherwise cut some names
    // short. Lengths run from 5 to 24.
    for (int i = 0; i < length; ++i) e.MechName.Chars[i] = letters[random() % (sizeof letters - 1)];
    // 10 to 100 in steps of 5. With 19 tonnages and 6 types over 100,000 entries, ties are
    // plentiful.
    e.MechTonnage = static_cast<std::uint8_t>(10 + 5 * (random() % 19));
    e.MechType = static_cast<std::uint8_t>(random() % 6);
  }
  return entries;
}

void BM_ChooserSort100k(benchmark::State& state) {
  const std::vector<MechListEntry> unsorted = RandomEntries();
  const SortKeys keys{static_cast<std::int8_t>(state.range(0)), static_cast<std::int8_t>(state.range(1)),
                      static_cast<std::int8_t>(state.range(2))};
  for (auto _ : state) {
    state.PauseTiming();
    // The sort works in place, so each round needs a fresh unsorted copy, made while the clock is
    // stopped; otherwise later rounds would sort entries already in order.
    std::vector<MechListEntry> entries = unsorted;
    state.ResumeTiming();
    SortMechEntries(entries, keys);
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_ChooserSort100k)->Args({1, 0, 0})->Args({-2, 1, 0})->Args({3, -2, -1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
