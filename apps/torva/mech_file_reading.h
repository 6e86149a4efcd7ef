#pragma once
// What the reading commands (list, check, export) share: opening a mech file to read it through,
// saying why when that or the reading fails, and a large buffer for standard output.

#include <memory>
#include <string>

#include "files/record_file.h"

namespace torva::cli {

// The file opened for reading whole records; null after saying why on standard error.
std::unique_ptr<RecordFile> OpenMechFileToRead(const std::string& path);

// True, after saying so on standard error, when reading stopped on an error before the file's end.
bool ReadingFailed(const RecordFile& file, const std::string& path);

// Long listings go out in large writes rather than a line at a time.
void BufferStandardOutput();

}  // namespace torva::cli
