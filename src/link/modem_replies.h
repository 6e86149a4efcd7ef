#pragma once
// What a Hayes-command modem answers: its result codes, in word form ("OK", "CONNECT 2400") or
// digit form ("0", "7"), read out of the bytes that arrive. Replies end with a carriage return or
// a line feed. Echoed commands, blank lines, informational lines ("CARRIER 2400") and anything
// else that is no result code are skipped; bytes of a reply not yet ended wait for the rest.

#include <optional>
#include <string>
#include <string_view>

namespace torva {

enum class ModemResult { Ok, Connect, Ring, NoCarrier, Error, NoDialtone, Busy, NoAnswer };

struct ModemReply {
  ModemResult Result;
  std::string Text;  // the line as the modem sent it ("CONNECT 2400", "7")
  friend bool operator==(const ModemReply&, const ModemReply&) = default;
};

// The result code a line stands for, or nothing.
std::optional<ModemResult> ResultOfLine(std::string_view line);
// The result's words ("NO CARRIER"), whichever form the modem answered in.
std::string_view ResultWords(ModemResult result);

class ModemReplyReader {
 public:
  void Add(std::string_view bytes);
  // The next result code that arrived, or nothing.
  std::optional<ModemReply> Next();
  // Forgets everything not taken yet.
  void Clear() { pending_.clear(); }

 private:
  std::string pending_;
};

}  // namespace torva
