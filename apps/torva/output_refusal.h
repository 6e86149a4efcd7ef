#pragma once
// The files that a command's output must never be written over: the mech file it reads, and any
// other file of designs or settings, which the output would destroy. `sheet -o` and `export -o`
// both ask here.

#include <filesystem>
#include <optional>
#include <string>

namespace torva::cli {

// Why the output must not go to target, if it must not ("it is a mech file", ...).
std::optional<std::string> OutputRefusal(const std::filesystem::path& target, const std::filesystem::path& source);

}  // namespace torva::cli
