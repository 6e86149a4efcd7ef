// `torva list FILE.MEC [--json]`: one line per whole record in file order, as the mech chooser
// formats it. Records are streamed, so memory does not grow with the file; a damaged record is
// still listed, as the chooser lists it.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "mech_file_reading.h"
#include "json_text.h"
#include "list_line_writer.h"
#include "text/ansi_text.h"
#include "text/terminal_text.h"
#include "files/mech_list.h"
#include "files/mech_record.h"
#include "files/record_file.h"

namespace torva::cli {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// The name as UTF-8: itself when it is plain ASCII, else converted into `scratch`.
std::string_view AsUtf8(std::string_view ansi, std::string& scratch) {
  if (IsAscii(ansi)) return ansi;
  scratch.clear();
  AppendAnsiAsUtf8(scratch, ansi);
  return scratch;
}

void AppendNumber(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

int RunList(const std::string& path, bool json, std::FILE* out) {
  auto file = OpenMechFileToRead(path);
  if (!file) return kExitUnreadable;
  bool first = true;
  ListLineWriter lines(out);
  std::string pending, scratch;
  pending.reserve(kOutputChunk + 512);
  if (json) pending += "[";
  for (auto bytes = file->Next(); !bytes.empty(); bytes = file->Next()) {
    const std::string_view name = PeekMechName(bytes);
    if (json) {
      // The three fields go straight into the output, in the order and form a JSON library
      // would write them.
      pending += first ? "\n  {\"MechName\":" : ",\n  {\"MechName\":";
      AppendJsonString(pending, AsUtf8(name, scratch));
      pending += ",\"MechTonnage\":";
      AppendNumber(pending, PeekMechTonnage(bytes));
      pending += ",\"MechType\":";
      AppendNumber(pending, PeekMechType(bytes));
      pending += '}';
    } else {
      lines.Add(name, PeekMechTonnage(bytes), PeekMechType(bytes));  // the record's name field
    }
    first = false;
    if (pending.size() >= kOutputChunk) WritePending(pending, out);
  }
  if (json) pending += first ? "]\n" : "\n]\n";
  WritePending(pending, out);
  lines.Flush();
  std::fflush(out);
  if (ReadingFailed(*file, path)) return kExitUnreadable;
  WarnOfPartialRecord(path, file->Size().value_or(0));
  return kExitOk;
}

void AppendListLine(std::string& out, std::string_view name, int tonnage, int mechType, std::string& scratch) {
  // A name of printable ASCII needs no conversion, and the line goes straight into the output.
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (plain) {
    AppendMechListLine(out, name, tonnage, mechType);
  } else {
    scratch.clear();
    AppendMechListLine(scratch, name, tonnage, mechType);
    AppendAnsiAsPrintableUtf8(out, scratch);
  }
  out += '\n';
}

void WritePending(std::string& pending, std::FILE* out) {
  std::fwrite(pending.data(), 1, pending.size(), out);
  pending.clear();
}

void WarnOfPartialRecord(const std::string& path, std::uint64_t fileSize) {
  const std::uint64_t partial = fileSize % kRecordSize3;
  if (partial == 0) return;
  std::cerr << "torva: " << path << " ends in a partial record of " << partial
            << (partial == 1 ? " byte" : " bytes") << ", which holds no design.\n";
}

}  // namespace torva::cli
