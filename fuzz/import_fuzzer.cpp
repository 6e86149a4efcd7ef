// The import fuzzing entry: any bytes, read as the JSON file of an import, go through everything an
// import does: the scanner of the array, the reader of each design, the legality check, and the
// writing of the designs into a scratch mech file. Nothing may crash, hang or read outside its
// tables; and every design that reads soundly must come back from its own export byte for byte.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design_import.h"
#include "design_json.h"
#include "design_json_reader.h"
#include "json_array_scanner.h"
#include "json_pull.h"
#include "terminal_desktop.h"

namespace {

// One scratch folder for the whole run, removed at its end.
struct Scratch {
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("torva-import-fuzz-" + std::to_string(::getpid()));
  std::FILE* Messages = std::fopen("/dev/null", "w");
  Scratch() { std::filesystem::create_directories(Folder); }
  ~Scratch() {
    std::fclose(Messages);
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
  }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

// The property: a design read soundly is exported and read again to the same record.
void CheckRoundTrips(std::string_view text) {
  torva::cli::JsonArrayScanner scanner(text);
  torva::cli::DesignJsonReader reader;
  torva::cli::DesignRead design;
  std::vector<torva::cli::JsonArrayScanner::Member> members;
  while (scanner.Next(members)) {
    for (const auto& member : members) {
      torva::cli::JsonPull in(member.Text, member.Line, member.Column);
      if (!reader.Read(in, 1, design) || !design.Faults.empty()) continue;
      std::string exported;
      torva::cli::AppendDesignJson(exported, design.Record, true);
      const auto back = torva::cli::DesignFromJsonText(exported, 1);
      if (!std::holds_alternative<torva::MECH_INFO_STRUCT_3>(back) ||
          torva::EncodeRecord(std::get<torva::MECH_INFO_STRUCT_3>(back)) != torva::EncodeRecord(design.Record)) {
        std::fprintf(stderr, "a design does not come back from its export:\n%s\n", exported.c_str());
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrips(text);
  Scratch& scratch = TheScratch();
  torva::cli::JsonArrayScanner in(text);
  torva::cli::TerminalDesktop desktop(true);
  torva::cli::ImportRequest request;
  request.InputName = "fuzz.json";
  request.Target = scratch.Folder / "FUZZ.MEC";
  request.Messages = scratch.Messages;
  std::error_code error;
  std::filesystem::remove(request.Target, error);
  (void)torva::cli::ImportDesigns(in, request, desktop);
  return 0;
}
