// `torva export FILE.MEC [NAME...] [-o OUT.json]`: the designs as a JSON array, streamed record by
// record, so memory does not grow with the file.

#include "cmd_export.h"

#include <iostream>
#include <memory>
#include <optional>

#include "commands.h"
#include "mech_file_reading.h"
#include "design_json.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "files/replacement_file.h"
#include "wanted_names.h"

namespace torva::cli {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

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
  void Write(const std::string& text) {
    if (replacement_) replacement_->Write(text.data(), text.size());
    else std::fwrite(text.data(), 1, text.size(), out_);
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

  JsonSink sink(output, out);
  if (!sink.Open()) return kExitUnreadable;
  std::string pending = "[";
  bool first = true;
  const auto add = [&](const MECH_INFO_STRUCT_3& record) {
    AppendDesignJson(pending, DesignToJson(record), first);
    first = false;
    if (pending.size() >= kFlushAt) {
      sink.Write(pending);
      pending.clear();
    }
  };
  if (wanted.Empty()) {
    for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) add(DecodeRecord3(bytes.first<kRecordSize3>()));
    if (ReadingFailed(*file, path)) return kExitUnreadable;  // an uncommitted output file is left as it was
  } else {
    for (const MECH_INFO_STRUCT_3& record : named) add(record);
  }
  pending += first ? "]\n" : "\n]\n";
  sink.Write(pending);
  if (!sink.Commit()) return kExitUnreadable;
  WarnOfPartialRecord(path, file->Size().value_or(0));
  return kExitOk;
}

}  // namespace torva::cli
