// `torva export FILE.MEC [NAME...] [-o OUT.json]`: the designs as a JSON array, streamed record by
// record, so memory does not grow with the file.

#include "cmd_export.h"


#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "commands.h"
#include "mech_file_reading.h"
#include "design_json.h"
#include "output_refusal.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "files/replacement_file.h"
#include "wanted_names.h"

namespace torva::cli {
namespace {

// Output goes to the sink in pieces of about this size; a design never straddles two.
constexpr std::size_t kFlushAt = 1 << 20;

// Standard output, or a replacement of the output file that counts only once committed.
class JsonSink {
 public:
  JsonSink(const std::string& output, std::FILE* out) : output_(output), out_(out) {}

  bool Open() {
    if (output_.empty()) return true;
    std::error_code error;
    replacement_ = ReplacementFile::Create(output_, error);
    if (!replacement_) std::cerr << "torva: cannot write " << output_ << ": " << error.message() << "\n";
    return replacement_ != nullptr;
  }
  void Write(const char* text, std::size_t size) {
    if (replacement_) replacement_->Write(text, size);
    else std::fwrite(text, 1, size, out_);
  }
  bool Commit() {
    if (!replacement_) return std::fflush(out_) == 0;
    if (const auto error = replacement_->Commit()) {
      std::cerr << "torva: cannot write " << output_ << ": " << error.message() << "\n";
      return false;
    }
    return true;
  }

 private:
  std::string output_;
  std::FILE* out_;
  std::unique_ptr<ReplacementFile> replacement_;
};

}  // namespace

int RunExport(const std::string& path, const std::vector<std::string>& names, const std::string& output,
              std::FILE* out) {
  auto file = OpenMechFileToRead(path);
  if (!file) return kExitUnreadable;
  WantedNames wanted(names);
  // Named designs are few: they are gathered first, so that a missing one writes nothing.
  std::vector<MECH_INFO_STRUCT_3> named;
  if (!wanted.Empty()) {
    for (auto bytes = file->Next(); !bytes.empty() && !wanted.AllFound(); bytes = file->Next())
      if (wanted.Take(bytes)) named.push_back(DecodeRecord3(bytes.first<kRecordSize3>()));
    const bool missing = wanted.ReportMissing(path);
    if (ReadingFailed(*file, path)) return kExitUnreadable;
    if (missing) return kExitNoSuchDesign;
  }

  if (!output.empty()) {
    if (const auto refusal = OutputRefusal(output, path)) {
      std::cerr << "torva: will not write the designs over " << output << ": " << *refusal << ".\n";
      return kExitCannotWrite;
    }
  }
  JsonSink sink(output, out);
  if (!sink.Open()) return kExitUnreadable;
  // Each design is written straight into the buffer, and the buffer to the sink when it is full.
  std::vector<char> buffer(kFlushAt + kMostDesignJsonBytes);
  char* const start = buffer.data();
  char* at = start;
  *at++ = '[';
  bool first = true;
  const auto add = [&](const MECH_INFO_STRUCT_3& record) {
    at = WriteDesignJson(at, record, first);
    first = false;
    if (static_cast<std::size_t>(at - start) >= kFlushAt) {
      sink.Write(start, static_cast<std::size_t>(at - start));
      at = start;
    }
  };
  if (wanted.Empty()) {
    for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) add(DecodeRecord3(bytes.first<kRecordSize3>()));
    if (ReadingFailed(*file, path)) return kExitUnreadable;  // an uncommitted output file is left as it was
  } else {
    for (const MECH_INFO_STRUCT_3& record : named) add(record);
  }
  const std::string_view end = first ? "]\n" : "\n]\n";
  at = std::copy(end.begin(), end.end(), at);
  sink.Write(start, static_cast<std::size_t>(at - start));
  if (!sink.Commit()) return kExitUnreadable;
  WarnOfPartialRecord(path, file->Size().value_or(0));
  return kExitOk;
}

}  // namespace torva::cli
