#include "design_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "commands.h"
#include "design_json_reader.h"
#include "files/file_errors.h"
#include "files/mech_file_operations.h"
#include "files/mech_record.h"
#include "files/name_key.h"
#include "files/record_bytes.h"
#include "files/record_file.h"
#include "files/replacement_file.h"
#include "json_array_scanner.h"
#include "json_pull.h"
#include "rules/record_check.h"
#include "sheet_batch.h"
#include "shell/settings.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {

constexpr int kExitDeclined = 3;
// Reading is shared out only in batches large enough to pay for the threads, and over a few of
// them: the writing that follows is one thread's.
constexpr std::size_t kMostThreads = 8;
constexpr std::size_t kFewForThreads = 256;

// What saving compares: the name up to its end, at most its first 21 characters.
struct SaveKey {
  std::array<char, kNameKeyLength> Chars{};
  static SaveKey Of(std::string_view name) {
    SaveKey key;
    const std::string_view first = name.substr(0, kNameKeyLength);
    std::memcpy(key.Chars.data(), first.data(), first.size());
    return key;
  }
  friend bool operator==(const SaveKey&, const SaveKey&) = default;
};
struct SaveKeyHash {
  std::size_t operator()(const SaveKey& key) const {
    return std::hash<std::string_view>{}(std::string_view(key.Chars.data(), key.Chars.size()));
  }
};

// A line the rules have to say of a design, and whether it keeps the design out.
struct RuleLine {
  std::string Text;  // `Field: message`, the field named as the form names it
  bool Refuses = false;
};

// The legality predicate the importer asks, the one `torva check` applies: plain import takes
// every design Forgebay itself lets a player store (with a warning for each problem), --strict only
// the legal ones.
class RulesJudge {
 public:
  void Judge(const MECH_INFO_STRUCT_3& record, bool strict, std::vector<RuleLine>& out) {
    out.clear();
    checker_.Check(record, verdict_);
    const bool refused = strict ? !verdict_.Legal() : !verdict_.Storable();
    for (const DesignProblem& problem : verdict_.Problems) {
      const bool warning = !refused && problem.Kind == ProblemKind::Unprintable;
      out.push_back({FormField(problem.Field) + (warning ? "warning: " : "") + PrintableUtf8(problem.Message), refused});
    }
    for (const DesignNote& note : verdict_.Notes)
      out.push_back({FormField(note.Field) + "note: " + PrintableUtf8(note.Message), false});
  }

 private:
  // The rules count entries from 0; the form's messages count them from 1, as a reader does.
  static std::string FormField(const std::string& field) {
    if (field.empty()) return "";
    std::string text = field;
    if (const auto open = text.find('['); open != std::string::npos) {
      const auto close = text.find(']', open);
      if (close != std::string::npos) {
        const std::string index = text.substr(open + 1, close - open - 1);
        if (!index.empty() && index.find_first_not_of("0123456789") == std::string::npos)
          text.replace(open + 1, close - open - 1, std::to_string(std::stoi(index) + 1));
      }
    }
    return text + ": ";
  }

  RecordChecker checker_;
  RecordVerdict verdict_;
};

// The new records waiting for the write, kept in an unnamed scratch file so that memory does not
// grow with the input.
class ScratchRecords {
 public:
  ScratchRecords() : file_(std::tmpfile()) {}
  ~ScratchRecords() {
    if (file_ != nullptr) std::fclose(file_);
  }
  ScratchRecords(const ScratchRecords&) = delete;
  ScratchRecords& operator=(const ScratchRecords&) = delete;

  bool Usable() const { return file_ != nullptr; }
  void Add(const RecordBytes3& record) {
    if (std::fwrite(record.data(), 1, record.size(), file_) != record.size()) failed_ = true;
    ++count_;
  }
  std::uint64_t Count() const { return count_; }
  // Rewinds for reading back in order; false when a write failed.
  bool Rewind() { return !failed_ && std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0; }
  bool Next(RecordBytes3& record) { return std::fread(record.data(), 1, record.size(), file_) == record.size(); }
  // The record at a place, read out of turn (the next Rewind starts the reading over).
  bool At(std::uint64_t index, RecordBytes3& record) {
    return !failed_ && std::fflush(file_) == 0 &&
           std::fseek(file_, static_cast<long>(index * record.size()), SEEK_SET) == 0 && Next(record);
  }

 private:
  std::FILE* file_;
  std::uint64_t count_ = 0;
  bool failed_ = false;
};

class Importer {
 public:
  Importer(const ImportRequest& request, Desktop& desktop)
      : request_(request), desktop_(desktop), input_(PrintableUtf8(request.InputName)),
        target_(PrintableUtf8(request.Target.string())) {}

  int Run(JsonArrayScanner& in) {
    if (!OpenTarget()) return NothingImported();
    if (!scratch_.Usable()) return Say("torva: cannot make a scratch file for the designs\n"), NothingImported();
    if (!ReadAll(in)) return NothingImported();
    if (!sound_) return NothingImported();
    const bool declined = Ask();
    if (!Write()) return NothingImported();
    return declined ? kExitDeclined : kExitOk;
  }

 private:
  struct Overwrite {
    std::uint64_t Slot;  // the stored record's place, or the file's count plus a new record's place
    RecordBytes3 Bytes;
  };

  void Say(const std::string& text) { std::fputs(text.c_str(), request_.Messages); }
  int NothingImported() {
    Say("torva: nothing was imported into " + target_ + "\n");
    return kExitUnreadable;
  }

  // Locks the target for the whole import and learns its names; a missing target is made at the end.
  bool OpenTarget() {
    std::error_code error;
    if (!std::filesystem::exists(request_.Target, error)) return true;
    // Records appended to these would destroy them.
    if (std::filesystem::equivalent(request_.Target, request_.InputName, error))
      return Say("torva: will not import into " + target_ + ": it is the file the designs are read from\n"), false;
    if (ReadsAsSettingsFile(request_.Target))
      return Say("torva: will not import into " + target_ + ": it is a settings file\n"), false;
    lockedTarget_ = RecordFile::Open(request_.Target, RecordFile::Mode::Read, kRecordSize3, error,
                                     RecordFile::Lock::Exclusive);
    if (!lockedTarget_) {
      Say("torva: cannot open " + target_ + ": " +
          (error == FileError::Busy ? "another program is changing it" : error.message()) + "\n");
      return false;
    }
    for (auto bytes = lockedTarget_->Next(); !bytes.empty(); bytes = lockedTarget_->Next())
      slots_.emplace(SaveKey::Of(PeekMechName(bytes)), stored_++);
    if (lockedTarget_->ReadError()) {
      Say("torva: cannot read " + target_ + ": " + lockedTarget_->ReadError().message() + "\n");
      return false;
    }
    // Behind a partial record the new ones would start off the record boundary.
    if (lockedTarget_->TrailingBytes().value_or(1) != 0) {
      Say("torva: the mech file " + target_ + " is damaged: it ends in a partial record\n");
      return false;
    }
    return true;
  }

  // The verdict on one member of the array, made on a worker thread.
  struct Verdict {
    DesignRead Design;
    std::vector<std::string> Lines;  // faults and problems, each a line to tell
    bool Sound = false;
    std::string SyntaxError;  // the member is no JSON: why and where
  };

  // Reads and judges the members [from, to) of a batch; each thread has its own reader and judge.
  struct Worker {
    DesignJsonReader Reader;
    RulesJudge Judge;
    std::vector<RuleLine> Lines;

    void Run(const std::vector<JsonArrayScanner::Member>& members, std::size_t from, std::size_t to, int firstNumber,
             bool strict, std::vector<Verdict>& verdicts) {
      for (std::size_t i = from; i < to; ++i) {
        Verdict& verdict = verdicts[i];
        verdict.Lines.clear();
        verdict.SyntaxError.clear();
        verdict.Sound = false;
        JsonPull in(members[i].Text, members[i].Line, members[i].Column);
        if (!Reader.Read(in, firstNumber + static_cast<int>(i), verdict.Design) || !in.AtEnd()) {
          verdict.SyntaxError = in.Failed() ? in.Error() : "expected ',' or ']' between designs";
          continue;
        }
        verdict.Lines = verdict.Design.Faults;
        if (!verdict.Lines.empty()) continue;
        Judge.Judge(verdict.Design.Record, strict, Lines);
        bool refused = false;
        for (const RuleLine& line : Lines) {
          verdict.Lines.push_back(verdict.Design.Label + ": " + line.Text);
          refused = refused || line.Refuses;
        }
        verdict.Sound = !refused;
      }
    }
  };

  // Members of the array with a copy of their own text, so that the scanner can read on while
  // they are read and judged, and their verdicts.
  struct Batch {
    std::string Text;
    std::vector<JsonArrayScanner::Member> Members;
    std::vector<Verdict> Verdicts;
    int FirstNumber = 1;

    void Take(const std::vector<JsonArrayScanner::Member>& members, int firstNumber) {
      std::size_t size = 0;
      for (const JsonArrayScanner::Member& member : members) size += member.Text.size();
      Text.clear();
      Text.reserve(size);  // no reallocation below: the members point into it
      Members = members;
      for (JsonArrayScanner::Member& member : Members) {
        const std::size_t at = Text.size();
        Text.append(member.Text);
        member.Text = std::string_view(Text.data() + at, member.Text.size());
      }
      if (Verdicts.size() < Members.size()) Verdicts.resize(Members.size());
      FirstNumber = firstNumber;
    }
  };

  // Starts reading and judging a batch on the worker threads, a share each.
  std::vector<std::thread> Start(std::vector<Worker>& workers, Batch& batch) const {
    const std::size_t count = batch.Members.size();
    const std::size_t threads = count >= kFewForThreads ? workers.size() : 1;
    const std::size_t share = (count + threads - 1) / threads;
    std::vector<std::thread> running;
    for (std::size_t t = 0; t < threads && t * share < count; ++t)
      running.emplace_back([&, t, share, count] {
        workers[t].Run(batch.Members, t * share, std::min(count, (t + 1) * share), batch.FirstNumber, request_.Strict,
                       batch.Verdicts);
      });
    return running;
  }

  // Tells a judged batch's faults and problems in order and places its designs; false on a member
  // that is no JSON.
  bool Tell(Batch& batch, const std::string& where) {
    for (std::size_t i = 0; i < batch.Members.size(); ++i) {
      Verdict& verdict = batch.Verdicts[i];
      if (!verdict.SyntaxError.empty()) {
        Say("torva: " + input_ + " is not JSON: " + verdict.SyntaxError + "\n");
        return false;
      }
      for (const std::string& line : verdict.Lines) Say(where + line + "\n");
      if (!verdict.Sound) sound_ = false;
      if (sound_) Place(verdict.Design);
    }
    return true;
  }

  bool ReadAll(JsonArrayScanner& in) {
    const std::string where = "torva: " + input_ + ": ";
    const std::size_t threads = std::max<std::size_t>(1, std::min<std::size_t>(kMostThreads, DefaultJobs()));
    std::vector<Worker> workers(threads);
    // While one batch is read and judged on the worker threads, this thread finds the next one in
    // the file; the verdicts are told and placed in order.
    std::vector<JsonArrayScanner::Member> members;
    Batch batches[2];
    int number = 1;
    bool more = in.Next(members);
    if (more) batches[0].Take(members, number);
    for (int k = 0; more; k ^= 1) {
      Batch& current = batches[k];
      number += static_cast<int>(current.Members.size());
      std::vector<std::thread> running = Start(workers, current);
      more = in.Next(members);
      if (more) batches[k ^ 1].Take(members, number);
      for (std::thread& thread : running) thread.join();
      if (!Tell(current, where)) return false;
    }
    if (in.NotAnArray()) return Say(where + "the designs must be an array [...]\n"), false;
    if (in.Failed()) {
      if (in.ReadError()) Say("torva: cannot read " + input_ + ": " + in.Error() + "\n");
      else Say("torva: " + input_ + " is not JSON: " + in.Error() + "\n");
      return false;
    }
    return true;
  }

  // Where the design goes: over the first design of its name (stored or new), or behind them all.
  void Place(const DesignRead& design) {
    const RecordBytes3 bytes = EncodeRecord(design.Record);
    const SaveKey key = SaveKey::Of(design.Record.MechName.view());
    if (const auto found = slots_.find(key); found != slots_.end()) {
      overwrites_.push_back({found->second, bytes});
      return;
    }
    slots_.emplace(key, stored_ + scratch_.Count());
    scratch_.Add(bytes);
  }

  // The name of the design at a place: a stored one, or one of the new.
  std::string NameAt(std::uint64_t slot, std::FILE* stored) {
    RecordBytes3 record{};
    bool read = false;
    if (slot < stored_) {
      read = stored != nullptr && std::fseek(stored, static_cast<long>(slot * kRecordSize3), SEEK_SET) == 0 &&
             std::fread(record.data(), 1, record.size(), stored) == record.size();
    } else {
      read = scratch_.At(slot - stored_, record);
    }
    return read ? AnsiToPrintableUtf8(PeekMechName(record)) : std::string();
  }

  // Asks before each overwrite, in the order of the input, naming the design it would replace;
  // true when one was answered No.
  bool Ask() {
    bool declined = false;
    std::vector<Overwrite> allowed;
    std::FILE* stored = overwrites_.empty() || !lockedTarget_ ? nullptr : std::fopen(request_.Target.c_str(), "rb");
    for (Overwrite& overwrite : overwrites_) {
      const MessageAnswer answer = desktop_.ShowMessageBox({kNoWindow, OverwriteQuestion(NameAt(overwrite.Slot, stored)),
                                                            "Warning", MessageIcon::Exclamation, MessageButtons::YesNo});
      if (answer == MessageAnswer::Yes) allowed.push_back(std::move(overwrite));
      else declined = true;
    }
    if (stored != nullptr) std::fclose(stored);
    // The last of several overwrites of one place stands, as saving them one after another leaves it.
    for (Overwrite& overwrite : allowed) replaced_[overwrite.Slot] = overwrite.Bytes;
    return declined;
  }

  bool Write() {
    if (replaced_.empty() && scratch_.Count() == 0) return true;  // nothing to change
    const std::string target = target_;
    std::error_code error;
    auto replacement = ReplacementFile::Create(request_.Target, error);
    if (!replacement) return Say("torva: cannot write " + target + ": " + WhyNotReplaced(error) + "\n"), false;
    std::uint64_t slot = 0;
    const auto put = [&](std::span<const std::uint8_t> bytes) {
      const auto over = replaced_.find(slot++);
      if (over != replaced_.end()) replacement->Write(over->second.data(), over->second.size());
      else replacement->Write(bytes.data(), bytes.size());
    };
    if (lockedTarget_) {
      // The lock stays with the first open; this one only reads the records again.
      auto stored = RecordFile::Open(request_.Target, RecordFile::Mode::Read, kRecordSize3, error);
      if (!stored) return Say("torva: cannot read " + target + ": " + error.message() + "\n"), false;
      for (auto bytes = stored->Next(); !bytes.empty() && slot < stored_; bytes = stored->Next()) put(bytes);
      if (stored->ReadError() || slot != stored_)
        return Say("torva: cannot read " + target + ": " + stored->ReadError().message() + "\n"), false;
    }
    if (!scratch_.Rewind()) return Say("torva: cannot keep the designs in a scratch file\n"), false;
    RecordBytes3 record{};
    for (std::uint64_t i = 0; i < scratch_.Count(); ++i) {
      if (!scratch_.Next(record)) return Say("torva: cannot read the designs back from the scratch file\n"), false;
      put(record);
    }
    if ((error = replacement->Commit())) return Say("torva: cannot write " + target + ": " + error.message() + "\n"), false;
    return true;
  }

  static std::string WhyNotReplaced(const std::error_code& error) {
    if (error == FileError::ReadOnly) return "it is read-only";
    if (error == FileError::HardLinked) return "it has other names (hard links), which would keep the old designs";
    return error.message();
  }

  const ImportRequest& request_;
  Desktop& desktop_;
  std::string input_, target_;  // the file names, as a message shows them
  std::unique_ptr<RecordFile> lockedTarget_;
  std::uint64_t stored_ = 0;  // whole records of the target
  std::unordered_map<SaveKey, std::uint64_t, SaveKeyHash> slots_;
  ScratchRecords scratch_;
  std::vector<Overwrite> overwrites_;
  std::unordered_map<std::uint64_t, RecordBytes3> replaced_;
  bool sound_ = true;
};

}  // namespace

int ImportDesigns(JsonArrayScanner& in, const ImportRequest& request, Desktop& desktop) {
  return Importer(request, desktop).Run(in);
}

}  // namespace torva::cli
