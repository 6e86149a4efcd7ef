// `torva list FILE.MEC [--json]`: one line per whole record in file order, as the mech chooser
// formats it. Records are streamed, so memory does not grow with the file; a damaged record is
// still listed, as the chooser lists it.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "files/ansi_text.h"
#include "files/mech_list.h"
#include "files/mech_record.h"
#include "files/record_file.h"

namespace torva::cli {
namespace {

struct ListOptions {
  std::string file;
  bool json = false;
};

MechListEntry EntryOf(const MECH_INFO_STRUCT_3& record) {
  MechListEntry entry;
  entry.MechName = record.MechName;
  entry.MechTonnage = record.MechTonnage;
  entry.MechType = record.MechType;
  return entry;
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
  if (options.json) std::fputs("[", out);
  for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
    const MECH_INFO_STRUCT_3 record = DecodeRecord3(bytes.first<kRecordSize3>());
    if (options.json) {
      const nlohmann::json item = {{"MechName", AnsiToUtf8(record.MechName.view())},
                                   {"MechTonnage", record.MechTonnage},
                                   {"MechType", record.MechType}};
      std::fputs(first ? "\n  " : ",\n  ", out);
      std::fputs(item.dump().c_str(), out);
    } else {
      const std::string line = AnsiToUtf8(FormatMechListLine(EntryOf(record))) + "\n";
      std::fwrite(line.data(), 1, line.size(), out);
    }
    first = false;
  }
  if (options.json) std::fputs(first ? "]\n" : "\n]\n", out);
  std::fflush(out);
  if (file->ReadError()) {
    std::cerr << "torva: reading " << options.file << " failed: " << file->ReadError().message() << "\n";
    return kExitUnreadable;
  }
  return kExitOk;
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
