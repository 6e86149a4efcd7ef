// Saving into and deleting from a mech file of 100,000 designs, each against copying the file's
// bytes (the goal: within three times), and the chooser's sort of 100,000 entries (under 50 ms).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/design_record.h"
#include "files/mech_file_operations.h"
#include "files/mech_list.h"
#include "files/mech_record.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 100000;

// Answers every question with Yes; the operations under test ask at most one.
class YesDesktop : public Desktop {
 public:
  MessageAnswer ShowMessageBox(const MessageBoxRequest& r) override {
    return r.Buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
  }
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest&) override { return std::nullopt; }
  void ShowHelpIndex(const std::string&) override {}
  void SetBusyCursor(bool) override {}
  int RunModal(Window&, WindowId, const OpenOptions&) override { return 0; }
  void OpenModeless(Window&, WindowId, const OpenOptions&) override {}
  int RunEventLoop() override { return 0; }
  void Quit(int) override {}
};

std::string Name(int i) { return "Bench design " + std::to_string(i); }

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

class BigFile {
 public:
  BigFile() {
    folder_ = fs::temp_directory_path() / ("torva-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    path_ = (folder_ / "BIG.MEC").string();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(kRecords) * kRecordSize3);
    MECH_INFO_STRUCT_3 record = BuildRecord(*Design("x", path_));
    for (int i = 0; i < kRecords; ++i) {
      record.MechName = FixedText<64>{};
      const std::string name = Name(i);
      std::copy(name.begin(), name.end(), record.MechName.Chars);
      const RecordBytes3 encoded = EncodeRecord(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    Write(path_, bytes);
  }
  ~BigFile() { fs::remove_all(folder_); }

  static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
  }
  const std::string& Path() const { return path_; }
  fs::path Folder() const { return folder_; }

 private:
  fs::path folder_;
  std::string path_;
};

BigFile& File() {
  static BigFile file;
  return file;
}

// What "copying the file's bytes" costs: read it all and write it to a new file.
void CopyFileBytes(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buffer(1 << 16);
  for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
    if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
  ::close(in);
  ::close(out);
}

void BM_CopyFileBytes(benchmark::State& state) {
  const std::string copy = (File().Folder() / "COPY.MEC").string();
  for (auto _ : state) CopyFileBytes(File().Path(), copy);
  fs::remove(copy);
}
BENCHMARK(BM_CopyFileBytes)->Unit(benchmark::kMillisecond);

// The design is not in the file: the whole file is scanned and the record appended.
void BM_SaveAppendInto100k(benchmark::State& state) {
  YesDesktop desktop;
  const std::string& path = File().Path();
  const auto size = fs::file_size(path);
  auto design = Design("Not in the file", path);
  for (auto _ : state) {
    design->Changed = true;
    if (Save(desktop, *design, path) != SaveResult::Saved) state.SkipWithError("save failed");
    state.PauseTiming();
    fs::resize_file(path, size);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveAppendInto100k)->Unit(benchmark::kMillisecond);

// One design out of the middle, the file rewritten through a temporary file and synced.
void BM_DeleteFrom100k(benchmark::State& state) {
  YesDesktop desktop;
  const std::string& path = File().Path();
  const std::string name = Name(kRecords / 2);
  const RecordBytes3 record = EncodeRecord(BuildRecord(*Design(name, path)));
  for (auto _ : state) {
    if (DeleteDesign(desktop, kNoWindow, path, NameKey::Of(name)) != DeleteResult::Deleted)
      state.SkipWithError("delete failed");
    state.PauseTiming();
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) std::abort();
    ::close(fd);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteFrom100k)->Unit(benchmark::kMillisecond);

std::vector<MechListEntry> RandomEntries() {
  std::mt19937 random(42);
  std::vector<MechListEntry> entries(kRecords);
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ -";
  for (auto& e : entries) {
    const int length = 5 + static_cast<int>(random() % 20);
    for (int i = 0; i < length; ++i) e.MechName.Chars[i] = letters[random() % (sizeof letters - 1)];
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
