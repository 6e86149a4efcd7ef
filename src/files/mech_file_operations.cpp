/*
 * Loads, saves, deletes and lists the designs of a mech file and tells the user in message boxes
 * what went wrong. Each operation walks the file with RecordFile::Next, whose empty result ends
 * the walk both at the end of the file and on a failed read, so ReadError is asked afterwards.
 * Save and DeleteDesign hold an exclusive lock from their search to their write, and put their
 * questions to the user while they do not hold it. Save changes records in place or appends,
 * whereas DeleteDesign builds a replacement file and swaps it in.
 */
#include "files/mech_file_operations.h"

#include <cstdio>
#include <new>
#include <optional>

#include "text/ansi_text.h"
#include "files/design_record.h"
#include "files/file_errors.h"
#include "files/mech_record.h"
#include "files/record_damage.h"
#include "files/record_file.h"
#include "files/replacement_file.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "os/memory_advice.h"

namespace torva {
namespace {

constexpr const char* kCorrectCaption = "Correct and try again.";

MessageAnswer Tell(Desktop& desktop, WindowId owner, std::string text, MessageIcon icon,
                   std::string caption = {}, MessageButtons buttons = MessageButtons::Ok) {
  return desktop.ShowMessageBox({owner, std::move(text), std::move(caption), icon, buttons});
}

// Formats in two passes: the first snprintf only measures, the second writes into a string of
// exactly that length. The extra byte in the size is for the terminating null, which lands on the
// string's own. A format with a single %s ignores b. Formats must be literals of the program,
// never a file or mech name, since a percent sign in it would be read as a conversion.
std::string Formatted(const char* format, const std::string& a, const std::string& b = {}) {
  const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
  std::string text(static_cast<std::size_t>(n), '\0');
  std::snprintf(text.data(), text.size() + 1, format, a.c_str(), b.c_str());
  return text;
}

std::string Because(const std::error_code& error) { return " (" + error.message() + ")"; }

// Where the design goes: the current file, the session's own file, or nowhere (Cancel).
const std::string* SaveTarget(Desktop& desktop, const MechEditSession& session,
                              const std::string& currentMechFile) {
  // The pointer returned refers to the caller's string or to the session's FileName, not to a
  // copy, so both must stay alive and unchanged until the save is over.
  if (session.FileName == currentMechFile) return &currentMechFile;
  const std::string question = Formatted(
      "Would you like to save this mech in the current file-Yes (%s) or it's original file-No (%s).",
      currentMechFile, session.FileName);
  switch (Tell(desktop, session.Window, question, MessageIcon::Question, "Save Option",
               MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes: return &currentMechFile;
    case MessageAnswer::No: return &session.FileName;
    default: return nullptr;
  }
}

SaveResult CouldNotSave(Desktop& desktop, WindowId owner, const std::string& target) {
  Tell(desktop, owner, Formatted("Could not save the mech to %s.", target), MessageIcon::Error);
  return SaveResult::Failed;
}

std::string BusyText(const std::string& file) {
  return Formatted("The mech file %s is busy: another program is changing it.", file);
}

SaveResult Busy(Desktop& desktop, WindowId owner, const std::string& target) {
  Tell(desktop, owner, BusyText(target) + "  The mech was not saved.", MessageIcon::Error);
  return SaveResult::Failed;
}

// Busy and read-only files get a text of their own because the user can do something about them.
// Other reasons share the general message.
SaveResult OpenFailed(Desktop& desktop, WindowId owner, const std::string& target, const std::error_code& error) {
  if (error == FileError::Busy) return Busy(desktop, owner, target);
  if (error == FileError::ReadOnly) {
    Tell(desktop, owner, Formatted("The mech file %s is read-only.  The mech was not saved.", target),
         MessageIcon::Error);
    return SaveResult::Failed;
  }
  return CouldNotSave(desktop, owner, target);
}

// Called only once the record is written. Clearing Changed earlier would let a failed save pass
// for a finished one.
SaveResult Written(MechEditSession& session) {
  session.Changed = false;
  return SaveResult::Saved;
}

}  // namespace

std::string OverwriteQuestion(const std::string& storedName) {
  return "You are about to overwrite an existing mech.  Continue???\n" + storedName;
}

bool ChooseMechFile(Desktop& desktop, WindowId owner, std::string& currentMechFile) {
  const auto chosen = desktop.ChooseFileToOpen({owner, "Choose a file that contains mechs to open",
                                                "Mech Files(*.MEC);;All Files(*.*)", currentMechFile, "MEC"});
  // Cancelling leaves currentMechFile as it was.
  if (!chosen) return false;
  currentMechFile = *chosen;
  return true;
}

LoadResult Load(Desktop& desktop, WindowId owner, MechEditSession& session,
                const std::string& currentMechFile) {
  // Set before the file is opened, so the session keeps this name even when the load fails.
  // SaveTarget later compares it with the current file.
  session.FileName = currentMechFile;
  std::error_code error;
  // Update mode, as opening always was: a read-only file does not open.
  auto file = RecordFile::Open(currentMechFile, RecordFile::Mode::ReadWrite, kRecordSize3, error);
  if (!file) {
    Tell(desktop, owner, "Could not open mech file.", MessageIcon::Error);
    return LoadResult::OpenFailed;
  }
  // Both sides of the comparison go through NameKey::Of, so the requested name and the stored ones
  // are brought to the same form. The first record that matches is taken, and later ones with the
  // same key are not looked at.
  const NameKey wanted = NameKey::Of(session.RequestedName);
  for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
    if (!(NameKey::Of(PeekMechName(bytes)) == wanted)) continue;
    const MECH_INFO_STRUCT_3 record = DecodeRecord3(bytes.first<kRecordSize3>());
    // The record is decoded into its own structure by now, so the file can be closed before a
    // message box waits for the user.
    file.reset();
    // Must come before ApplyRecord, which relies on a record without damage. A damaged one leaves
    // the session's design fields untouched.
    if (const auto damage = FindRecordDamage(record)) {
      Tell(desktop, owner, "This mech can not be opened: " + damage->Message() + ".",
           MessageIcon::Error);
      return LoadResult::Damaged;
    }
    ApplyRecord(session, record);
    return LoadResult::Loaded;
  }
  // Without this test a failed read would be reported as a mech that is not in the file.
  if (file->ReadError()) {
    Tell(desktop, owner, "Could not read mech file." + Because(file->ReadError()), MessageIcon::Error);
    return LoadResult::OpenFailed;
  }
  file.reset();
  Tell(desktop, owner, "Unexpected error loading mech.", MessageIcon::Exclamation);
  return LoadResult::NotFound;
}

SaveResult Save(Desktop& desktop, MechEditSession& session, const std::string& currentMechFile) {
  const WindowId owner = session.Window;
  // The name is taken in its stored form, converted and cut to length, because that is what the
  // records in the file are compared with. Two long names that differ only after the 63rd
  // character count as the same design here.
  const std::string name = StoredMechName(session);
  // A name of blanks only would be stored as a design no chooser line can show.
  if (name.find_first_not_of(" \t") == std::string::npos) {
    Tell(desktop, owner, "You must give the mech a name before you can save it.", MessageIcon::Error,
         kCorrectCaption);
    return SaveResult::Refused;
  }
  // Weighed afresh, so a stale figure can never let an overweight design through.
  MechEditSession weighed = session;
  // Works on the copy, so the session's own totals stay as they are. A design exactly at its
  // tonnage passes: at 50 tons, 50.0 is saved and 50.5 is refused.
  Evaluate(weighed);
  if (static_cast<float>(session.MechTonnage) < weighed.Totals.TotalTons) {
    Tell(desktop, owner, "Actual tonnage exceeds design tonnage!", MessageIcon::Error, kCorrectCaption);
    return SaveResult::Refused;
  }
  // Encoded once, before any question is asked, so both passes of the loop below would write the
  // same bytes.
  const RecordBytes3 record = EncodeRecord(BuildRecord(session));
  const std::string* target = SaveTarget(desktop, session, currentMechFile);
  if (target == nullptr) return SaveResult::Cancelled;

  // The search and the write hold the file's lock; the overwrite question is asked without it,
  // so that nobody waits on a question, and the search is made again once it is answered.
  bool overwriteAllowed = false;
  // Runs at most twice. A first pass that finds the name drops the lock, asks and starts again;
  // the second has overwriteAllowed set and returns on every path. The position is searched anew
  // because another program may have changed the file meanwhile: if the record has moved, the new
  // place is used, and if it is gone, the design is appended.
  for (;;) {
    std::error_code error;
    auto file = RecordFile::Open(*target, RecordFile::Mode::Create, kRecordSize3, error,
                                 RecordFile::Lock::Exclusive);
    // Create mode makes a missing file, so saving to a name that does not exist yet starts a new
    // mech file.
    if (!file) return OpenFailed(desktop, owner, *target, error);
    std::optional<std::uint64_t> match;
    std::string storedName;
    for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
      if (!SameSaveName(PeekMechName(bytes), name)) continue;
      match = file->LastPosition();
      storedName = AnsiToUtf8(PeekMechName(bytes));
      break;
    }
    // Has to come before the decision on match: after a broken read, a missing match proves
    // nothing, and appending could store the same name twice.
    if (file->ReadError()) return CouldNotSave(desktop, owner, *target);
    if (match && !overwriteAllowed) {
      // Closing the file gives up the lock. Its match position is worthless from here on.
      file.reset();
      if (Tell(desktop, owner, OverwriteQuestion(storedName), MessageIcon::Exclamation, "Warning",
               MessageButtons::YesNo) != MessageAnswer::Yes)
        return SaveResult::Declined;
      overwriteAllowed = true;
      continue;
    }
    if (match) {
      // WriteAt gives an error code, so a true result means that the write failed.
      if (file->WriteAt(*match, record)) return CouldNotSave(desktop, owner, *target);
      // The old record is gone already: the user must hear that the new one may not be on the disk,
      // not that nothing was saved. It stays marked changed, so that it is saved again.
      if (const std::error_code flush = file->Flush()) {
        Tell(desktop, owner,
             Formatted("The mech was written to %s, but may not have reached the disk", *target) + Because(flush) +
                 ".  Save it again.",
             MessageIcon::Error);
        return SaveResult::Failed;
      }
      return Written(session);
    }
    // Asked only when appending. An overwrite goes to the start of a record already read, so a
    // partial record at the end does not affect it.
    const auto trailing = file->TrailingBytes();
    if (!trailing) return CouldNotSave(desktop, owner, *target);
    // Behind a partial record the new one would start off the record boundary and misalign it.
    if (*trailing != 0) {
      Tell(desktop, owner,
           Formatted("The mech file %s is damaged: it ends in a partial record.  The mech was not saved.",
                     *target),
           MessageIcon::Error);
      return SaveResult::Failed;
    }
    if (file->Append(record)) return CouldNotSave(desktop, owner, *target);
    return Written(session);
  }
}

// Removes every record with the key, not just the first, by copying the others to a new file
// beside the old one and putting that in its place. The question comes before the file is opened,
// so no lock is held while the user decides.
DeleteResult DeleteDesign(Desktop& desktop, WindowId mainWindow, const std::string& currentMechFile,
                          const NameKey& key) {
  // Message texts are UTF-8; the key holds the file's ANSI.
  const std::string question =
      Formatted("Are you sure you want to delete the mech, %s?\n", AnsiToUtf8(key.view()));
  if (Tell(desktop, mainWindow, question, MessageIcon::Question, "Delete confirmation",
           MessageButtons::YesNo) != MessageAnswer::Yes)
    return DeleteResult::Declined;

  const auto failed = [&](const std::string& why) {
    Tell(desktop, mainWindow, why + "  No mech deleted.", MessageIcon::Error);
    return DeleteResult::Failed;
  };
  std::error_code error;
  // Read mode is enough because the old file is never written to. The exclusive lock is still
  // needed, as a save made between the copying and the swap would be lost with the old file.
  auto file = RecordFile::Open(currentMechFile, RecordFile::Mode::Read, kRecordSize3, error,
                               RecordFile::Lock::Exclusive);
  if (!file) return failed(error == FileError::Busy ? BusyText(currentMechFile) : "Could not open mech file.");
  auto replacement = ReplacementFile::Create(currentMechFile, error);
  // The known reasons are tested before the general one, so that the user learns what about the
  // file prevents the deletion.
  if (error == FileError::ReadOnly) return failed(Formatted("The mech file %s is read-only.", currentMechFile));
  if (error == FileError::HardLinked)
    return failed(Formatted("The mech file %s has other names (hard links), which would keep the old designs.",
                            currentMechFile));
  if (error == FileError::AttributesNotKept)
    return failed(Formatted("The mech file %s has an access list or extended attributes that a new file cannot keep.",
                            currentMechFile));
  if (!replacement)
    return failed(Formatted("Could not create a temporary file beside %s", currentMechFile) +
                  Because(error) + ".");

  // The kept records go over in whole runs, each run of neighbours between two removed records
  // copied at once; only the names are looked at here.
  int removed = 0;
  // The bytes from runStart up to runEnd are kept but not yet copied. With five records of size s
  // and the third removed, the loop copies 0 to 2s and sets both marks to 3s; the copy after the
  // loop takes 3s to 5s. Two removed records in a row give a run of length 0 between them.
  std::uint64_t runStart = 0, runEnd = 0;
  const auto copyRun = [&] { replacement->CopyFrom(file->Descriptor(), runStart, runEnd - runStart); };
  for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
    const std::uint64_t at = file->LastPosition();
    if (NameKey::Of(PeekMechName(bytes)) == key) {
      ++removed;
      copyRun();
      runStart = runEnd = at + bytes.size();
      continue;
    }
    runEnd = at + bytes.size();
  }
  if (file->ReadError())
    return failed(Formatted("Could not read mech file %s", currentMechFile) + Because(file->ReadError()) + ".");
  // Nothing to take out: the file is left exactly as it is. The lock, held by `file`, lasts until
  // the new file has taken the old one's place.
  if (removed == 0) return DeleteResult::NotFound;
  // The last run has no removed record behind it to trigger its copy, so it is copied here.
  copyRun();
  // NotFlushed is told apart first because the new file is already in place by then. The general
  // failure text ends in \"No mech deleted\", which would be untrue.
  if ((error = replacement->Commit()) == FileError::NotFlushed) {
    Tell(desktop, mainWindow,
         Formatted("The mech was deleted from %s, but the change may not have reached the disk.", currentMechFile),
         MessageIcon::Error);
    return DeleteResult::Failed;
  }
  if (error) return failed(Formatted("Could not replace mech file %s", currentMechFile) + Because(error) + ".");
  return DeleteResult::Deleted;
}

// Drops the reason for a failure, so a caller cannot tell an unreadable file from one without
// designs. Use the other overload where that matters.
std::vector<MechListEntry> ReadMechList(const std::filesystem::path& mechFile) {
  std::error_code error;
  return ReadMechList(mechFile, error);
}

// After a failed read the entries read so far are returned together with the error, whereas
// running out of memory gives an empty list.
std::vector<MechListEntry> ReadMechList(const std::filesystem::path& mechFile, std::error_code& error) {
  std::vector<MechListEntry> entries;
  auto file = RecordFile::Open(mechFile, RecordFile::Mode::Read, kRecordSize3, error);
  if (!file) return entries;
  // A file far larger than memory (a sparse terabyte, say) is told as such, at once, not a crash
  // and not a read of the whole file first.
  const std::uint64_t records = file->Size().value_or(0) / kRecordSize3;
  const std::uint64_t memory = os::PhysicalMemoryBytes();
  // Dividing the memory, rather than multiplying the record count, keeps the test from
  // overflowing. A memory figure of 0 skips the test, and the handler below still catches a failed
  // allocation.
  if (memory != 0 && records > memory / sizeof(MechListEntry)) {
    error = std::make_error_code(std::errc::not_enough_memory);
    return entries;
  }
  try {
    // An unknown size counts as 0 records, so this reserves a single entry and the list grows as
    // records are read.
    entries.reserve(records + 1);
    for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
      MechListEntry& entry = entries.emplace_back();
      const std::string_view name = PeekMechName(bytes);
      std::copy(name.begin(), name.end(), entry.MechName.Chars);
      entry.MechTonnage = PeekMechTonnage(bytes);
      entry.MechType = PeekMechType(bytes);
    }
  } catch (const std::bad_alloc&) {
    // Assigning an empty list also gives back what had been filled so far.
    entries = {};
    error = std::make_error_code(std::errc::not_enough_memory);
    return entries;
  }
  error = file->ReadError();
  return entries;
}

std::vector<MechListEntry> ListForChoosing(Desktop& desktop, WindowId owner, const std::filesystem::path& mechFile) {
  std::error_code error;
  std::vector<MechListEntry> entries = ReadMechList(mechFile, error);
  // Only lack of memory is told to the user here. With any other error the caller gets the entries
  // that could be read, which may be none.
  if (error == std::errc::not_enough_memory)
    Tell(desktop, owner, Formatted("The mech file %s is too large to list: not enough memory.", mechFile.string()),
         MessageIcon::Error);
  return entries;
}

}  // namespace torva
