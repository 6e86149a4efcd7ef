// `torva import IN.json DEST.MEC [--yes]`: every design of the JSON form checked first, then each
// saved into the mech file as the desktop program saves.

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "cmd_export.h"
#include "commands.h"
#include "rules/record_check.h"
#include "design_json.h"
#include "file_commands.h"
#include "files/mech_file_operations.h"
#include "open_design.h"
#include "terminal_desktop.h"
#include "text/terminal_text.h"

namespace torva::cli {
namespace {

// The designs of the input, each sound and legal, or nothing after telling every fault found.
std::optional<std::vector<MECH_INFO_STRUCT_3>> ReadDesigns(const std::string& input) {
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "torva: cannot read " << input << "\n";
    return std::nullopt;
  }
  const nlohmann::json designs = nlohmann::json::parse(in, nullptr, false);
  if (in.bad()) {
    std::cerr << "torva: reading " << input << " failed\n";
    return std::nullopt;
  }
  if (designs.is_discarded()) {
    // Parsed again for the place of the fault; the first pass only says whether there is one.
    in.clear();
    in.seekg(0);
    try {
      const nlohmann::json unused = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
      std::cerr << "torva: " << input << " is not JSON: " << PrintableUtf8(error.what()) << "\n";
    }
    return std::nullopt;
  }
  if (!designs.is_array()) {
    std::cerr << "torva: " << input << ": the designs must be an array [...]\n";
    return std::nullopt;
  }
  std::vector<MECH_INFO_STRUCT_3> records;
  RecordChecker checker;
  RecordVerdict verdict;
  bool sound = true;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    auto read = DesignFromJson(designs[i], number);
    if (const auto* error = std::get_if<std::string>(&read)) {
      // Names, item names and keys come from the file: no control character of theirs reaches the terminal.
      std::cerr << "torva: " << input << ": " << PrintableUtf8(*error) << "\n";
      sound = false;
      continue;
    }
    const MECH_INFO_STRUCT_3& record = std::get<MECH_INFO_STRUCT_3>(read);
    checker.Check(record, verdict);
    if (!verdict.Legal()) {
      std::string text;
      for (const DesignProblem& problem : verdict.Problems) text += (text.empty() ? "" : "; ") + problem.Message;
      std::cerr << "torva: " << input << ": design " << number << " \""
                << PrintableUtf8(designs[i]["MechName"].get<std::string>()) << "\" breaks the construction rules: "
                << PrintableUtf8(text) << "\n";
      sound = false;
      continue;
    }
    records.push_back(record);
  }
  if (!sound) return std::nullopt;
  return records;
}

}  // namespace

int RunImport(const std::string& input, const std::string& target, bool yes) {
  const auto records = ReadDesigns(input);
  if (!records) {
    std::cerr << "torva: nothing was imported into " << target << "\n";
    return kExitUnreadable;
  }
  TerminalDesktop desktop(yes);
  bool declined = false;
  for (const MECH_INFO_STRUCT_3& record : *records) {
    auto session = OpenRecord(record, target);
    if (!session) return kExitUnreadable;
    switch (Save(desktop, *session, target)) {
      case SaveResult::Saved: break;
      case SaveResult::Declined:
      case SaveResult::Cancelled: declined = true; break;
      case SaveResult::Refused:
      case SaveResult::Failed: return kExitUnreadable;
    }
  }
  return declined ? kExitNotConfirmed : kExitOk;
}

}  // namespace torva::cli
