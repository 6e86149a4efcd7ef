// `torva check`: the verdict of the construction rules on each design of a mech file.

#include "cmd_check.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "mech_file_reading.h"
#include "wanted_names.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "text/ansi_text.h"
#include "rules/record_check.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {

// Output is gathered and written in large pieces.
constexpr std::size_t kFlushAt = 1 << 16;

// Gathers verdicts as text lines or as one JSON array. Write appends a whole entry to pending_,
// which goes to out_ once it reaches kFlushAt. Finish must follow the last Write: it alone closes
// the array and writes out what is still pending.
class VerdictWriter {
 public:
  VerdictWriter(bool json, std::FILE* out) : json_(json), out_(out) {
    // The extra 1024 bytes leave room for the entry that crosses kFlushAt; a longer one just makes
    // the string grow.
    pending_.reserve(kFlushAt + 1024);
    if (json_) pending_ += "[";
  }

  void Write(std::uint64_t recordNumber, std::string_view storedName, const RecordVerdict& verdict) {
    const std::vector<DesignProblem>& problems = verdict.Problems;
    if (json_) {
      nlohmann::ordered_json out;
      out["record"] = recordNumber;
      out["MechName"] = AnsiToUtf8(storedName);
      // Notes do not count here: a design with notes but no problems is still legal.
      out["legal"] = problems.empty();
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const DesignProblem& problem : problems)
        list.push_back({{"rule", problem.Rule}, {"message", problem.Message}});
      out["problems"] = std::move(list);
      // Only records whose bytes open differently carry notes.
      if (!verdict.Notes.empty()) {
        nlohmann::ordered_json notes = nlohmann::ordered_json::array();
        for (const DesignNote& note : verdict.Notes) notes.push_back({{"field", note.Field}, {"message", note.Message}});
        out["notes"] = std::move(notes);
      }
      // The separator goes before an entry, so no comma is left dangling after the last one.
      pending_ += first_ ? "\n  " : ",\n  ";
      // An indent of -1 keeps each object on one line, and the replace handler substitutes invalid
      // UTF-8 where the default would throw.
      pending_ += out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
      AppendAnsiAsPrintableUtf8(pending_, storedName);
      if (problems.empty()) {
        pending_ += ": legal";
      } else {
        pending_ += ": not legal: ";
        for (std::size_t i = 0; i < problems.size(); ++i) {
          if (i > 0) pending_ += "; ";
          pending_ += PrintableUtf8(problems[i].Message);
        }
      }
      for (const DesignNote& note : verdict.Notes) {
        pending_ += "; note: ";
        pending_ += PrintableUtf8(note.Message);
      }
      pending_ += '\n';
    }
    first_ = false;
    if (pending_.size() >= kFlushAt) Flush();
  }

  void Finish() {
    // With no entry written, the array closes directly as "[]".
    if (json_) pending_ += first_ ? "]\n" : "\n]\n";
    Flush();
    std::fflush(out_);
  }

 private:
  void Flush() {
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    pending_.clear();
  }

  bool json_;
  std::FILE* out_;
  bool first_ = true;
  std::string pending_;
};

}  // namespace

int RunCheck(const std::string& path, const std::vector<std::string>& names, bool json, std::FILE* out) {
  auto file = OpenMechFileToRead(path);
  if (!file) return kExitUnreadable;
  WantedNames wanted(names);

  RecordChecker checker;
  VerdictWriter writer(json, out);
  RecordVerdict verdict;
  bool allLegal = true;
  std::uint64_t recordNumber = 0;
  for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
    // Counted before the name filter, so the number is the place in the file: a lone match in the
    // third record is reported as 3.
    ++recordNumber;
    if (!wanted.Empty() && !wanted.Take(bytes)) continue;
    const MECH_INFO_STRUCT_3 record = DecodeRecord3(bytes.first<kRecordSize3>());
    checker.Check(record, verdict);
    allLegal = allLegal && verdict.Legal();
    writer.Write(recordNumber, record.MechName.view(), verdict);
    // Once each wanted name is found, the rest of the file is not read.
    if (!wanted.Empty() && wanted.AllFound()) break;
  }
  // Finishing before the failure checks keeps the JSON array closed even when reading stopped
  // early.
  writer.Finish();
  if (ReadingFailed(*file, path)) return kExitUnreadable;
  // An unknown size becomes 0, which leaves no remainder and so gives no warning.
  WarnOfPartialRecord(path, file->Size().value_or(0));
  if (wanted.ReportMissing(path)) return kExitNoSuchDesign;
  return allLegal ? kExitOk : kExitNotLegal;
}

}  // namespace torva::cli
