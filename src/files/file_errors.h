#pragma once
// The reasons of our own why a mech file is not changed, as error codes beside the system's, so
// that the file layer can hand them up and each operation can word its message.

#include <system_error>

namespace torva {

enum class FileError {
  Busy = 1,    // another program holds the file's lock for longer than a writer waits
  ReadOnly,    // no write permission: not replaced, even by root, who could
  HardLinked,  // the file has other names, which a replacement would split off as an old copy
  AttributesNotKept,  // its access list or extended attributes cannot be given to a new file
  NotFlushed,  // the change is made, but its folder could not be flushed: it may not be on the disk
};

const std::error_category& FileErrorCategory();
inline std::error_code make_error_code(FileError e) { return {static_cast<int>(e), FileErrorCategory()}; }

}  // namespace torva

template <>
struct std::is_error_code_enum<torva::FileError> : std::true_type {};
