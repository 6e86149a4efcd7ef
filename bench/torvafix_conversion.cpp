// The converter on a file of 10,000 old records, against copying the file's bytes (the goal:
// within three times).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "converter/file_conversion.h"
#include "files/mech_record_v1.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 10000;

class YesConsole : public ConverterConsole {
 public:
  void Print(std::string_view) override {}
  int ReadKey() override { return 'Y'; }
};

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

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::close(fd);
}

struct Folder {
  Folder() : path(fs::temp_directory_path() / ("torva-fix-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

void BM_CopyOldFileBytes(benchmark::State& state) {
  Folder folder;
  const std::string from = (folder.path / "OLD.MEC").string();
  const std::string to = (folder.path / "COPY.MEC").string();
  Write(from, OldFile());
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
      if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
    ::close(in);
    ::close(out);
  }
}
BENCHMARK(BM_CopyOldFileBytes)->Unit(benchmark::kMillisecond);

void BM_Convert10kOldRecords(benchmark::State& state) {
  Folder folder;
  const std::string path = (folder.path / "OLD.MEC").string();
  const auto old = OldFile();
  YesConsole console;
  for (auto _ : state) {
    state.PauseTiming();
    Write(path, old);
    state.ResumeTiming();
    if (Convert(path, console) != ConversionResult::Converted) state.SkipWithError("conversion failed");
  }
}
BENCHMARK(BM_Convert10kOldRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva

BENCHMARK_MAIN();
