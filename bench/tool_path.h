#pragma once
// Where a benchmark finds a built tool it runs as a user runs it: a path given on its command line
// (--torva=PATH), else beside the benchmark program (an installed or copied set), else in the
// build tree the benchmark was built in.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "os/process_info.h"

namespace torva::bench {

// Takes the --NAME=PATH arguments out of argv, so that the benchmark library sees only its own.
inline std::string TakeToolArgument(int& argc, char** argv, std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  std::string given;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i > 0 && arg.starts_with(prefix)) {
      given = std::string(arg.substr(prefix.size()));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return given;
}

// `given` when not empty; else NAME beside this program, else apps/NAME/NAME of the build tree;
// empty when neither exists.
inline std::string FindTool(const std::string& given, const std::string& name) {
  if (!given.empty()) return given;
  std::error_code error;
  const std::filesystem::path self = os::ExecutablePath(error).parent_path();
  for (const auto& candidate : {self / name, self.parent_path() / "apps" / name / name})
    if (std::filesystem::exists(candidate, error)) return candidate.string();
  return {};
}

}  // namespace torva::bench
