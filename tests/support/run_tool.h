#pragma once
// Runs one of the built command-line tools with arguments and standard input, and hands back its
// exit code and what it printed on each stream.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace torva::testing {

struct ToolRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

inline std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `tool` is the program's path relative to the build tree ("apps/torva/torva").
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                       const std::string& input = "") {
  TempFolder scratch;
  const auto in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
  std::ofstream(in, std::ios::binary) << input;
  std::string command = ShellQuoted(std::string(TORVA_BINARY_DIR) + "/" + tool);
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " <" + ShellQuoted(in.string()) + " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
  const int status = std::system(command.c_str());
  ToolRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadText(out);
  run.Err = ReadText(err);
  return run;
}

}  // namespace torva::testing
