#pragma once
// The operations that move designs between edit sessions and mech files: choosing the current
// mech file, loading a design into a session, saving a session's design, deleting a stored design,
// and reading the chooser's entries. Every question and message goes through the Desktop, so the
// desktop program, the command line and tests each answer them their own way. Each file is opened,
// used and closed within one operation.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/mech_list.h"
#include "files/name_key.h"
#include "platform/desktop.h"

namespace torva {

struct MechEditSession;

inline constexpr const char* kDefaultMechFile = "TORVA.MEC";

// File > Open...: the chosen path becomes currentMechFile; false when the user cancels. The file
// is neither opened nor tested.
bool ChooseMechFile(Desktop& desktop, WindowId owner, std::string& currentMechFile);

enum class LoadResult { Loaded, OpenFailed, NotFound, Damaged };

// Fills the session's design with the first record of currentMechFile whose NameKey equals the
// session's RequestedName; sets FileName to currentMechFile first. On any failure the design stays
// as it was and the owner gets the message.
LoadResult Load(Desktop& desktop, WindowId owner, MechEditSession& session,
                const std::string& currentMechFile);

// The overwrite question, with the stored design that would be replaced on a line of its own (the
// two names may differ after the 21 characters that make them one design). `storedName` is UTF-8.
std::string OverwriteQuestion(const std::string& storedName);

enum class SaveResult {
  Saved,      // written in place of the design found, or appended; Changed cleared
  Refused,    // no name, or heavier than its design tonnage
  Cancelled,  // Cancel in the question which file to save into
  Declined,   // No to overwriting the stored design
  Failed,     // the target could not be written or is damaged; nothing written
};

// Mech > Save for a session: asks which file when the session's FileName is not currentMechFile,
// asks before overwriting a stored design with the same first 21 characters of name, else
// appends. Changed is cleared only when the record was written.
SaveResult Save(Desktop& desktop, MechEditSession& session, const std::string& currentMechFile);

enum class DeleteResult { Deleted, Declined, NotFound, Failed };

// The chooser's delete action for one design: asks, then rewrites currentMechFile without every
// record of that key, through a temporary file beside it. On failure the file stays whole.
DeleteResult DeleteDesign(Desktop& desktop, WindowId mainWindow, const std::string& currentMechFile,
                          const NameKey& key);

// One entry per whole record of the file, in file order; empty when the file cannot be read.
std::vector<MechListEntry> ReadMechList(const std::filesystem::path& mechFile);
// The same, with the reason when the file could not be opened or read to its end (the entries
// read before a read error are kept).
std::vector<MechListEntry> ReadMechList(const std::filesystem::path& mechFile, std::error_code& error);
// The list a chooser shows: as ReadMechList, but a file too large to list in memory is told in a
// stop box owned by `owner` (other failures give an empty list without a word, as ever).
std::vector<MechListEntry> ListForChoosing(Desktop& desktop, WindowId owner, const std::filesystem::path& mechFile);

}  // namespace torva
