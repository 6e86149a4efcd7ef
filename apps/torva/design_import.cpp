#include "design_import.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "commands.h"
#include "design_json_reader.h"
#include "file_commands.h"
#include "files/file_errors.h"
#include "files/mech_file_operations.h"
#include "files/mech_record.h"
#include "files/name_key.h"
#include "files/record_bytes.h"
#include "files/record_file.h"
#include "files/replacement_file.h"
#include "json_array_scanner.h"
#include "json_pull.h"
#include "os/large_pages.h"
#include "os/processors.h"
#include "os/system_calls.h"
#include "os/thread_crew.h"
#include "rules/record_check.h"
#include "save_slots.h"
#include "shell/settings.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {

// Reading is shared out only in batches large enough to pay for the threads, a few members at a
// time to whichever thread is free, so that a thread the system holds back holds up no others.
constexpr std::size_t kMostThreads = 16;
constexpr std::size_t kFewForThreads = 256;
constexpr std::size_t kMembersAtATime = 32;
// A design of the exported form takes about a kilobyte: the names table is made for that many at
// once, as growing it while designs are placed holds up the whole import.
constexpr std::uint64_t kBytesOfADesign = 1024;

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

class Importer {
 public:
  Importer(const ImportRequest& request, Desktop& desktop)
      : request_(request), desktop_(desktop), input_(PrintableUtf8(request.InputName)),
        target_(PrintableUtf8(request.Target.string())) {}

  int Run(JsonArrayScanner& in) {
    if (!OpenTarget()) return NothingImported();
    StartNewFile();
    if (!ReadAll(in)) return NothingImported();
    if (!sound_) return NothingImported();
    const bool declined = Ask();
    if (!Write()) return NothingImported();
    return declined ? kExitNotConfirmed : kExitOk;
  }

 private:
  struct Overwrite {
    std::uint64_t Slot;  // the record's place in the new file: a stored one, or a new one behind them
    RecordBytes3 Bytes;
  };

  void Say(const std::string& text) { std::fputs(text.c_str(), request_.Messages); }
  int NothingImported() {
    Say("torva: nothing was imported into " + target_ + "\n");
    return kExitUnreadable;
  }

  // Locks the target for the whole import and learns its names; a missing target is made at the end.
  bool OpenTarget() {
    // Never more than a quarter million at once: a large input may hold white space or faults rather
    // than designs, and the table grows if more come.
    const auto inputDesigns =
        static_cast<std::size_t>(std::min<std::uint64_t>(request_.InputBytes / kBytesOfADesign, 1 << 18));
    std::error_code error;
    if (!std::filesystem::exists(request_.Target, error)) return slots_.Reserve(inputDesigns), true;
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
    slots_.Reserve(static_cast<std::size_t>(lockedTarget_->Size().value_or(0) / kRecordSize3) + inputDesigns);
    for (auto bytes = lockedTarget_->Next(); !bytes.empty(); bytes = lockedTarget_->Next())
      slots_.FindOrAdd(SaveKey::Of(PeekMechName(bytes)), stored_++);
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

  // The new file is written while the designs are read: the stored records first, copied, then
  // each new design as it is placed. It takes the target's place only when every design is sound;
  // else dropping it removes it. Where it cannot be made, that is told when it is to be written.
  void StartNewFile() {
    newFile_ = ReplacementFile::Create(request_.Target, newFileError_);
    if (newFile_ && stored_ > 0) newFile_->CopyFrom(lockedTarget_->Descriptor(), 0, stored_ * kRecordSize3);
  }

  // The verdict on one member of the array, made on a worker thread.
  struct Verdict {
    std::vector<std::string> Lines;  // faults and problems, each a line to tell
    bool Sound = false;
    std::string SyntaxError;  // the member is no JSON: why and where
  };

  // Members of the array, read where the scanner holds them, their verdicts, and the records of
  // the sound designs with what saving compares of them, one after another in member order, so
  // that the records of new designs that follow one another are written in one piece.
  struct Batch {
    std::vector<JsonArrayScanner::Member> Members;
    std::vector<Verdict> Verdicts;
    std::vector<std::uint8_t, os::LargePageAllocator<std::uint8_t>> Records;
    std::vector<SaveKey> Keys;
    int FirstNumber = 1;
    std::atomic<std::size_t> Taken{0};  // members before this one are being read or read

    void Hold(const std::vector<JsonArrayScanner::Member>& members, int firstNumber) {
      Members = members;
      Taken = 0;
      if (Verdicts.size() < Members.size()) Verdicts.resize(Members.size());
      Records.resize(Members.size() * kRecordSize3);
      Keys.resize(Members.size());
      FirstNumber = firstNumber;
    }
    std::span<std::uint8_t, kRecordSize3> Record(std::size_t i) {
      return std::span<std::uint8_t, kRecordSize3>(Records.data() + i * kRecordSize3, kRecordSize3);
    }
  };

  // Reads, judges and encodes the members of a batch that no other thread has taken; each thread
  // has its own reader and judge.
  struct Worker {
    DesignJsonReader Reader;
    DesignRead Design;
    RulesJudge Judge;
    std::vector<RuleLine> Lines;

    void Run(Batch& batch, bool strict) {
      for (;;) {
        const std::size_t from = batch.Taken.fetch_add(kMembersAtATime);
        if (from >= batch.Members.size()) return;
        Run(batch, from, std::min(batch.Members.size(), from + kMembersAtATime), strict);
      }
    }

    void Run(Batch& batch, std::size_t from, std::size_t to, bool strict) {
      for (std::size_t i = from; i < to; ++i) {
        Verdict& verdict = batch.Verdicts[i];
        verdict.Lines.clear();
        verdict.SyntaxError.clear();
        verdict.Sound = false;
        const JsonArrayScanner::Member& member = batch.Members[i];
        JsonPull in(member.Text, member.Line, member.Column);
        if (!Reader.Read(in, batch.FirstNumber + static_cast<int>(i), Design) || !in.AtEnd()) {
          verdict.SyntaxError = in.Failed() ? in.Error() : "expected ',' or ']' between designs";
          continue;
        }
        verdict.Lines = Design.Faults;
        if (!verdict.Lines.empty()) continue;
        Judge.Judge(Design.Record, strict, Lines);
        bool refused = false;
        const std::string label = Lines.empty() ? std::string() : Design.Label();
        for (const RuleLine& line : Lines) {
          verdict.Lines.push_back(label + ": " + line.Text);
          refused = refused || line.Refuses;
        }
        verdict.Sound = !refused;
        if (!verdict.Sound) continue;
        EncodeRecord(Design.Record, batch.Record(i));
        batch.Keys[i] = SaveKey::Of(Design.Record.MechName.view());
      }
    }
  };

  // Tells a judged batch's faults and problems in order and places its designs; false on a member
  // that is no JSON.
  bool Tell(Batch& batch, const std::string& where) {
    std::size_t run = 0, runLength = 0;  // new designs one after another, not written yet
    const auto writeRun = [&] {
      if (runLength > 0 && newFile_) newFile_->Write(batch.Record(run).data(), runLength * kRecordSize3);
      runLength = 0;
    };
    for (std::size_t i = 0; i < batch.Members.size(); ++i) {
      const Verdict& verdict = batch.Verdicts[i];
      if (!verdict.SyntaxError.empty()) {
        Say("torva: " + input_ + " is not JSON: " + verdict.SyntaxError + "\n");
        return false;
      }
      for (const std::string& line : verdict.Lines) Say(where + line + "\n");
      if (!verdict.Sound) sound_ = false;
      if (!sound_) continue;
      if (!Place(batch.Keys[i], batch.Record(i))) {
        writeRun();
        continue;
      }
      if (runLength++ == 0) run = i;
    }
    writeRun();
    return true;
  }

  bool ReadAll(JsonArrayScanner& in) {
    const std::string where = "torva: " + input_ + ": ";
    // A judge for each processor but one, which this thread's finding of the batches and the
    // telling need at once; on one or two processors, a judge for each.
    const std::size_t processors = os::ProcessorsAvailable();
    const std::size_t threads = std::clamp<std::size_t>(processors > 2 ? processors - 1 : processors, 1, kMostThreads);
    std::vector<Worker> workers(threads);
    // Three things go on at once: this thread finds the next batch in the file and then helps the
    // worker threads read and judge the one before, and a thread of its own tells and places the
    // one before that, in order. The scanner keeps a batch's text until the second call after the
    // one that found it, by when it is judged; a batch's verdicts stay until it is told.
    std::vector<JsonArrayScanner::Member> members;
    Batch batches[2];
    bool toldAll = true;  // false once a batch held a member that is no JSON
    // Made after what their jobs use, so that they end first.
    os::ThreadCrew judges(workers.size() - 1), teller(1);
    bool judging = false;
    // The other workers judge along with this thread, which comes when it has found the next batch;
    // a small batch is left to this thread alone.
    const auto startJudging = [&](Batch& batch) {
      judging = batch.Members.size() >= kFewForThreads && judges.Size() > 0;
      if (judging) judges.Start([&](std::size_t t) { workers[t + 1].Run(batch, request_.Strict); });
    };
    const auto join = [&] {
      if (judging) judges.Wait();
      judging = false;
      teller.Wait();
    };
    int number = 1;
    bool more = in.Next(members);
    if (more) {
      batches[0].Hold(members, number);
      number += static_cast<int>(members.size());
      startJudging(batches[0]);
    }
    // toldAll is the telling thread's until it is joined.
    for (int k = 0; more; k ^= 1) {
      more = in.Next(members);
      workers.front().Run(batches[k], request_.Strict);
      join();
      if (!toldAll) break;
      if (more) {
        batches[k ^ 1].Hold(members, number);
        number += static_cast<int>(members.size());
        startJudging(batches[k ^ 1]);
      }
      teller.Start([&, k](std::size_t) { toldAll = Tell(batches[k], where); });
    }
    join();
    if (!toldAll) return false;
    if (in.NotAnArray()) return Say(where + "the designs must be an array [...]\n"), false;
    if (in.Failed()) {
      if (in.ReadError()) Say("torva: cannot read " + input_ + ": " + in.Error() + "\n");
      else Say("torva: " + input_ + " is not JSON: " + in.Error() + "\n");
      return false;
    }
    return true;
  }

  // Where the design goes: over the first design of its name (stored or new), kept for the
  // questions; or behind them all, true: the caller writes it there.
  bool Place(const SaveKey& key, std::span<const std::uint8_t, kRecordSize3> record) {
    const auto [slot, isNew] = slots_.FindOrAdd(key, stored_ + added_);
    if (!isNew) {
      Overwrite& overwrite = overwrites_.emplace_back(Overwrite{slot, {}});
      std::copy(record.begin(), record.end(), overwrite.Bytes.begin());
      return false;
    }
    ++added_;
    return true;
  }

  // The name of the design at a place: a stored one, or one of the new, which stand in the new file.
  std::string NameAt(std::uint64_t slot) {
    RecordBytes3 record{};
    const std::uint64_t at = slot * kRecordSize3;
    const bool read = slot < stored_ ? os::PreadAll(lockedTarget_->Descriptor(), record.data(), record.size(),
                                                   static_cast<off_t>(at)) == static_cast<ssize_t>(record.size())
                                     : newFile_ && newFile_->ReadAt(at, record.data(), record.size());
    return read ? AnsiToPrintableUtf8(PeekMechName(record)) : std::string();
  }

  // Asks before each overwrite, in the order of the input, naming the design it would replace;
  // true when one was answered No.
  bool Ask() {
    bool declined = false;
    std::vector<Overwrite> allowed;
    for (Overwrite& overwrite : overwrites_) {
      const MessageAnswer answer = desktop_.ShowMessageBox({kNoWindow, OverwriteQuestion(NameAt(overwrite.Slot)),
                                                            "Warning", MessageIcon::Exclamation, MessageButtons::YesNo});
      if (answer == MessageAnswer::Yes) allowed.push_back(std::move(overwrite));
      else declined = true;
    }
    // The last of several overwrites of one place stands, as saving them one after another leaves it.
    for (Overwrite& overwrite : allowed) replaced_[overwrite.Slot] = overwrite.Bytes;
    return declined;
  }

  // Writes the overwrites into their places and puts the new file in the target's.
  bool Write() {
    if (replaced_.empty() && added_ == 0) return true;  // nothing to change; the new file goes
    if (!newFile_) return Say("torva: cannot write " + target_ + ": " + WhyNotReplaced(newFileError_) + "\n"), false;
    for (const auto& [slot, bytes] : replaced_) newFile_->WriteAt(slot * kRecordSize3, bytes.data(), bytes.size());
    if (const std::error_code error = newFile_->Commit())
      return Say("torva: cannot write " + target_ + ": " + error.message() + "\n"), false;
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
  SaveSlots slots_;
  std::unique_ptr<ReplacementFile> newFile_;
  std::error_code newFileError_;  // why newFile_ could not be made
  std::uint64_t added_ = 0;       // new records written into it behind the stored ones
  std::vector<Overwrite> overwrites_;
  std::unordered_map<std::uint64_t, RecordBytes3> replaced_;
  bool sound_ = true;
};

}  // namespace

int ImportDesigns(JsonArrayScanner& in, const ImportRequest& request, Desktop& desktop) {
  return Importer(request, desktop).Run(in);
}

}  // namespace torva::cli
