/*
 * Cuts the bytes a modem sends into lines and turns those that are result codes into replies. Add
 * only collects; Next takes finished lines off the front of the buffer until one matches the table
 * of codes, and drops the others. Word and digit forms share one table, which also serves the way
 * back from result to words.
 */
#include "link/modem_replies.h"

namespace torva {
namespace {

struct ResultCode {
  ModemResult Result;
  std::string_view Words;
  std::string_view Digits;
};

// The basic codes every Hayes-command modem knows; "CONNECT" also stands for its forms with a
// speed, whose digit codes are 5 (1200) and 10 (2400).
constexpr ResultCode kResultCodes[] = {
    {ModemResult::Ok, "OK", "0"},
    {ModemResult::Connect, "CONNECT", "1"},
    {ModemResult::Ring, "RING", "2"},
    {ModemResult::NoCarrier, "NO CARRIER", "3"},
    {ModemResult::Error, "ERROR", "4"},
    {ModemResult::Connect, "CONNECT", "5"},
    {ModemResult::NoDialtone, "NO DIALTONE", "6"},
    {ModemResult::Busy, "BUSY", "7"},
    {ModemResult::NoAnswer, "NO ANSWER", "8"},
    {ModemResult::Connect, "CONNECT", "10"},
};

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

bool IsConnectWithSpeed(std::string_view line) {
  // "CONNECT 2400", "CONNECT 2400/ARQ"
  return line.starts_with("CONNECT ") || line.starts_with("CONNECT/");
}

}  // namespace

// Matching is exact and case-sensitive once the blanks around the line are gone. The form with a
// speed is tested first because the table holds only the bare "CONNECT".
std::optional<ModemResult> ResultOfLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty()) return std::nullopt;
  if (IsConnectWithSpeed(line)) return ModemResult::Connect;
  // Some modems spell it apart.
  if (line == "NO DIAL TONE") return ModemResult::NoDialtone;
  for (const ResultCode& code : kResultCodes) {
    if (line == code.Words || line == code.Digits) return code.Result;
  }
  return std::nullopt;
}

std::string_view ResultWords(ModemResult result) {
  // Connect has three rows, but all carry the same words, so taking the first match is enough.
  for (const ResultCode& code : kResultCodes) {
    if (code.Result == result) return code.Words;
  }
  return {};
}

void ModemReplyReader::Add(std::string_view bytes) { pending_.append(bytes); }

std::optional<ModemReply> ModemReplyReader::Next() {
  while (true) {
    // Either character ends a line, so "OK\r\n" gives "OK" and then an empty line, which the loop
    // drops on a later pass.
    const std::size_t end = pending_.find_first_of("\r\n");
    if (end == std::string::npos) return std::nullopt;
    // The line is copied because the erase below would invalidate a view into the buffer.
    const std::string line(Trimmed(std::string_view(pending_).substr(0, end)));
    pending_.erase(0, end + 1);
    if (const std::optional<ModemResult> result = ResultOfLine(line)) return ModemReply{*result, line};
  }
}

}  // namespace torva
