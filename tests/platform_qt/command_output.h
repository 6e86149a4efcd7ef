#pragma once
// What a shell command prints, for tests that check an exported file with a command-line tool.

#include <array>
#include <cstdio>
#include <string>

namespace torva::testing {

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  pclose(pipe);
  return out;
}

}  // namespace torva::testing
