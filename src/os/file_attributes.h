#pragma once
// Extended attributes of files, among them the POSIX access list (system.posix_acl_access), which
// a file that replaces another must carry on.

#include <filesystem>
#include <system_error>

namespace torva::os {

// Gives the open file `to` every extended attribute of the file at `from`. A file system without
// extended attributes has none to give. Attributes of the security and trusted kinds that this
// user may not set are left to the system (it labels a new file itself); any other that cannot
// be set is the error returned.
std::error_code CopyExtendedAttributes(const std::filesystem::path& from, int to);

}  // namespace torva::os
