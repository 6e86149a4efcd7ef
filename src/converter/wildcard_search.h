#pragma once
// The converter's own search for file-name patterns, so that a quoted pattern works the way it did
// on DOS: '*' and '?' in the last part of the path, letters matched without regard to case, "*.*"
// matching names without a dot too. Only regular files are found, never hidden (dot) files unless
// the pattern itself starts with a dot.

#include <filesystem>
#include <string_view>
#include <vector>

namespace torva {

bool MatchesPattern(std::string_view name, std::string_view pattern);

// The regular files a command-line argument names, in name order. An argument without wildcards
// names itself when it is a regular file.
std::vector<std::filesystem::path> FindMatchingFiles(std::string_view argument);

}  // namespace torva
