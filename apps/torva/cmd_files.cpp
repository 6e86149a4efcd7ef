// `torva sort`, `torva delete` and `torva copy`: the mech chooser's order and the desktop
// program's delete and save, run from the command line through the same operations.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include "file_commands.h"
#include "list_line_writer.h"
#include "text/ansi_text.h"
#include "files/mech_file_operations.h"
#include "files/mech_list.h"
#include "files/mech_list_reading.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "model/mech_edit_session.h"
#include "open_design.h"
#include "sheet_batch.h"
#include "shell/settings.h"
#include "terminal_desktop.h"

namespace torva::cli {
namespace {

SortKeys KeysFrom(const std::vector<int>& given) {
  if (given.empty()) {
    // A working folder that is gone holds no settings file: the default keys serve.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    Settings settings;
    if (error) return settings.StoredSortKeys();
    return settings.Fill(folder, Settings::ShortFile::Keep);
  }
  SortKeys keys{0, 0, 0};
  for (std::size_t i = 0; i < given.size() && i < keys.size(); ++i)
    keys[i] = static_cast<std::int8_t>(given[i]);
  return keys;
}

void NoSuchDesign(const std::string& name, const std::string& file) {
  std::cerr << "torva: no design named \"" << name << "\" in " << file << "\n";
}

// The sorted list, a line per entry, from a list dealt into buckets: each bucket is sorted and
// formatted on whichever thread is free, and the buckets are written in their order.
void WriteSortedList(PackedMechList& entries, unsigned threads, std::FILE* out) {
  // The line writer reads a name's fixed width, which the packed list keeps readable.
  static_assert(kNameReadable >= kListNameReadable);
  // After sorting, names are read in an order that jumps all over memory.
  constexpr std::size_t kAhead = 16;
  const auto writeLines = [&](ListLineWriter& lines, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (i + kAhead < end) entries.Prefetch(i + kAhead);
      lines.Add(entries.Name(i), entries.Tonnage(i), entries.MechType(i));
    }
    lines.Flush();
  };
  if (entries.Buckets() == 1) {
    entries.SortBucket(0);
    ListLineWriter lines(out);
    writeLines(lines, 0, entries.Size());
    return;
  }
  struct Piece {
    LineText Text;
    bool OutOfMemory = false;
  };
  bool outOfMemory = false;
  RunInOrder<Piece>(
      entries.Buckets(), threads,
      [&](std::size_t bucket) {
        entries.SortBucket(bucket);
        const auto [begin, end] = entries.Bucket(bucket);
        Piece piece;
        try {
          // Room for lines of a usual length at once.
          constexpr std::size_t kUsualLine = 48;
          piece.Text.reserve((end - begin) * kUsualLine);
          ListLineWriter lines(piece.Text);
          writeLines(lines, begin, end);
        } catch (const std::bad_alloc&) {
          piece.OutOfMemory = true;
        }
        return piece;
      },
      [&](std::size_t, Piece& piece) {
        outOfMemory = outOfMemory || piece.OutOfMemory;
        if (!outOfMemory) std::fwrite(piece.Text.data(), 1, piece.Text.size(), out);
      });
  if (outOfMemory) throw std::bad_alloc();
}

}  // namespace

int RunSort(const std::string& file, const std::vector<int>& keys, std::FILE* out) {
  const auto unreadable = [&](const std::error_code& error) {
    std::cerr << "torva: cannot read " << file << ": " << error.message() << "\n";
    return kExitUnreadable;
  };
  std::error_code error;
  auto records = RecordFile::Open(file, RecordFile::Mode::Read, kRecordSize3, error);
  if (!records) return unreadable(error);
  // A long file is read, sorted and written out on every processor the process may use.
  const unsigned threads = DefaultJobs();
  // Long files are sorted in the packed form, which keeps little more than the names.
  PackedMechList entries;
  try {
    if (const std::error_code readError = ReadMechListForSorting(*records, kRecordSize3, KeysFrom(keys), threads, entries))
      return unreadable(readError);
    WriteSortedList(entries, threads, out);
  } catch (const std::bad_alloc&) {
    std::cerr << "torva: not enough memory to sort " << file << "\n";
    return kExitUnreadable;
  }
  std::fflush(out);
  if (const auto size = records->Size()) WarnOfPartialRecord(file, *size);
  return kExitOk;
}

int RunDelete(const std::string& file, const std::string& name, bool yes) {
  TerminalDesktop desktop(yes);
  switch (DeleteDesign(desktop, kNoWindow, file, NameKey::Of(Utf8ToAnsi(name)))) {
    case DeleteResult::Deleted: return kExitOk;
    case DeleteResult::Declined: return kExitNotConfirmed;
    case DeleteResult::NotFound: NoSuchDesign(name, file); return kExitNoSuchDesign;
    case DeleteResult::Failed: break;
  }
  return kExitUnreadable;
}

int RunCopy(const std::string& source, const std::string& name, const std::string& target, bool yes) {
  // Reading the design needs no right to write its file.
  auto opened = OpenDesign(source, name);
  if (auto* failure = std::get_if<OpenFailure>(&opened)) {
    std::cerr << "torva: " << failure->Message << "\n";
    return failure->ExitCode;
  }
  auto& session = std::get<std::unique_ptr<MechEditSession>>(opened);
  TerminalDesktop desktop(yes);
  // The copy belongs to the target, so saving asks no question which file to use.
  session->FileName = target;
  switch (Save(desktop, *session, target)) {
    case SaveResult::Saved: return kExitOk;
    case SaveResult::Declined:
    case SaveResult::Cancelled: return kExitNotConfirmed;
    case SaveResult::Refused:
    case SaveResult::Failed: break;
  }
  return kExitUnreadable;
}

}  // namespace torva::cli
