#pragma once
// One writer at a time on a mech file: every read-modify-write (save's search and write, delete's
// read and replacement, conversion) holds an exclusive advisory lock on the file for its whole
// span. A writer that cannot have the lock waits a short while and then gives up with
// FileError::Busy; it never goes on unlocked. Readers take no lock: a file is only ever replaced
// whole by a rename, so a reader sees the old file or the new one.
//
// A replacement puts a new file under the name, so a writer that waited on the old one must find
// that out and start over on the new one: OpenLocked does that.

#include <chrono>
#include <filesystem>
#include <system_error>

namespace torva {

// How long a writer waits for the lock; tests shorten it.
std::chrono::milliseconds& LockWait();

// Opens path with the open(2) flags given and locks it exclusively, retrying until the path names
// the very file that is locked. The descriptor, or -1 with the reason in error. With O_CREAT the
// file is created when missing (and `created` tells whether this call made it).
int OpenLocked(const std::filesystem::path& path, int flags, std::error_code& error, bool* created = nullptr);

}  // namespace torva
