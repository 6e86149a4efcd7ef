/*
 * Opens mech files for reading and tells of failures on standard error, which keeps them apart
 * from the listing or JSON a command prints to standard output.
 */
#include "mech_file_reading.h"

#include <cstdio>
#include <iostream>

#include "files/mech_record.h"

namespace torva::cli {

std::unique_ptr<RecordFile> OpenMechFileToRead(const std::string& path) {
  std::error_code error;
  auto file = RecordFile::Open(path, RecordFile::Mode::Read, kRecordSize3, error);
  if (!file) std::cerr << "torva: cannot read " << path << ": " << error.message() << "\n";
  return file;
}

bool ReadingFailed(const RecordFile& file, const std::string& path) {
  if (!file.ReadError()) return false;
  std::cerr << "torva: reading " << path << " failed: " << file.ReadError().message() << "\n";
  return true;
}

void BufferStandardOutput() {
  // Static because stdout goes on using the array after this function returns.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

}  // namespace torva::cli
