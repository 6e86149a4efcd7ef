// `torva sort`, `torva delete` and `torva copy`: the mech chooser's order and the desktop
// program's delete and save, run from the command line through the same operations.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <variant>

#include "file_commands.h"
#include "list_line_writer.h"
#include "text/ansi_text.h"
#include "files/mech_file_operations.h"
#include "files/mech_list.h"
#include "files/mech_record.h"
#include "files/record_file.h"
#include "model/mech_edit_session.h"
#include "open_design.h"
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

}  // namespace

int RunSort(const std::string& file, const std::vector<int>& keys, std::FILE* out) {
  const auto unreadable = [&](const std::error_code& error) {
    std::cerr << "torva: cannot read " << file << ": " << error.message() << "\n";
    return kExitUnreadable;
  };
  std::error_code error;
  auto records = RecordFile::Open(file, RecordFile::Mode::Read, kRecordSize3, error);
  if (!records) return unreadable(error);
  // Long files are sorted in the packed form, which keeps little more than the names.
  PackedMechList entries;
  try {
    entries.Reserve(records->Size().value_or(0) / kRecordSize3);
    for (auto bytes = records->Next(); !bytes.empty(); bytes = records->Next())
      entries.Add(PeekMechName(bytes), PeekMechTonnage(bytes), PeekMechType(bytes));
  } catch (const std::bad_alloc&) {
    std::cerr << "torva: not enough memory to sort " << file << "\n";
    return kExitUnreadable;
  }
  if (records->ReadError()) return unreadable(records->ReadError());
  entries.Sort(KeysFrom(keys));
  static_assert(kNameReadable >= kListNameReadable);
  ListLineWriter lines(out);
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < entries.Size(); ++i) {
    if (i + kAhead < entries.Size()) entries.Prefetch(i + kAhead);
    lines.Add(entries.Name(i), entries.Tonnage(i), entries.MechType(i));
  }
  lines.Flush();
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
