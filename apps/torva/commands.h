#pragma once
// The subcommands of the `torva` tool. Each is a function of plain options that returns its exit
// code; main.cpp alone knows the command line and its parser.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace torva::cli {

// Exit codes shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNoSuchDesign = 1;
inline constexpr int kExitUnreadable = 2;  // also: a failure no command foresaw (not enough memory)
// The output could not be written: the file asked for (refused, or failing), or standard output (a
// full disk, a failing device: what was printed is lost).
inline constexpr int kExitCannotWrite = 4;

// Where a command leaves its exit code for main() to return.
int& ExitCode();

// The list itself, written to `out`; returns the exit code.
int RunList(const std::string& path, bool json, std::FILE* out);

struct ShowOptions {
  std::string file;
  std::string name;
  bool json = false;
};
// The design's report on standard output; returns the exit code.
int RunShow(const ShowOptions& options);

// Listings are gathered and written in pieces of about this size.
inline constexpr std::size_t kOutputChunk = 1 << 16;
// Writes what `pending` holds to `out` and empties it.
void WritePending(std::string& pending, std::FILE* out);

// One line of a listing as list and sort print it: the chooser's line in UTF-8, ended by a newline,
// appended to `out`. `scratch` is working space that a caller keeps across calls.
void AppendListLine(std::string& out, std::string_view name, int tonnage, int mechType, std::string& scratch);

// A file that ends in part of a record is damaged: the part holds no design and is not listed.
// Said on standard error, so the listing itself stays as the chooser shows it.
void WarnOfPartialRecord(const std::string& path, std::uint64_t fileSize);

}  // namespace torva::cli
