// `torva list FILE.MEC [--json]`: one line per whole record in file order, as the mech chooser
// formats it. Records are streamed, so memory does not grow with the file; a damaged record is
// still listed, as the chooser lists it.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include <CLI/CLI.hpp>

#include "commands.h"
#include "platform/ansi_text.h"
#include "files/mech_list.h"
#include "files/mech_record.h"
#include "files/record_file.h"

namespace torva::cli {
namespace {

struct ListOptions {
  std::string file;
  bool json = false;
};

// Output is gathered and written in large pieces.
constexpr std::size_t kFlushAt = 1 << 16;

void Flush(std::string& pending, std::FILE* out) {
  std::fwrite(pending.data(), 1, pending.size(), out);
  pending.clear();
}

}  // namespace

int RunList(const std::string& path, bool json, std::FILE* out) {
  ListOptions options{path, json};
  std::error_code error;
  auto file = RecordFile::Open(options.file, RecordFile::Mode::Read, kRecordSize3, error);
  if (!file) {
    std::cerr << "torva: cannot read " << options.file << ": " << error.message() << "\n";
    return kExitUnreadable;
  }
  bool first = true;
  std::string pending, line;
  nlohmann::json item = nlohmann::json::object();
  nlohmann::detail::serializer<nlohmann::json> serializer(
      nlohmann::detail::output_adapter<char>(pending), ' ');
  pending.reserve(kFlushAt + 256);
  if (options.json) pending += "[";
  for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
    const std::string_view name = PeekMechName(bytes);
    if (options.json) {
      // One object reused for every record, so its keys are made once, and serialized straight
      // into the output.
      item["MechName"] = AnsiToUtf8(name);
      item["MechTonnage"] = PeekMechTonnage(bytes);
      item["MechType"] = PeekMechType(bytes);
      pending += first ? "\n  " : ",\n  ";
      serializer.dump(item, false, false, 0);
    } else {
      // A name of printable ASCII needs no conversion, and the line goes straight into the output.
      const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
      if (plain) {
        AppendMechListLine(pending, name, PeekMechTonnage(bytes), PeekMechType(bytes));
      } else {
        line.clear();
        AppendMechListLine(line, name, PeekMechTonnage(bytes), PeekMechType(bytes));
        AppendAnsiAsPrintableUtf8(pending, line);
      }
      pending += '\n';
    }
    first = false;
    if (pending.size() >= kFlushAt) Flush(pending, out);
  }
  if (options.json) pending += first ? "]\n" : "\n]\n";
  Flush(pending, out);
  std::fflush(out);
  if (file->ReadError()) {
    std::cerr << "torva: reading " << options.file << " failed: " << file->ReadError().message() << "\n";
    return kExitUnreadable;
  }
  WarnOfPartialRecord(options.file, file->Size().value_or(0));
  return kExitOk;
}

void WarnOfPartialRecord(const std::string& path, std::uint64_t fileSize) {
  const std::uint64_t partial = fileSize % kRecordSize3;
  if (partial == 0) return;
  std::cerr << "torva: " << path << " ends in a partial record of " << partial
            << (partial == 1 ? " byte" : " bytes") << ", which holds no design.\n";
}

void AddListCommand(CLI::App& app) {
  auto options = std::make_shared<ListOptions>();
  CLI::App* command = app.add_subcommand(
      "list", "List the designs of a mech file, one line per whole record, in file order:\n"
              "name, tonnage and technology, as the mech chooser shows them.");
  command->add_option("FILE", options->file, "The mech file (.MEC) to read")->required();
  command->add_flag("--json", options->json,
                    "Print a JSON array of {MechName, MechTonnage, MechType} instead");
  command->callback([options] {
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    ExitCode() = RunList(options->file, options->json, stdout);
  });
}

}  // namespace torva::cli
