/*
 * Makes file names that do not meet within a batch. SheetFileName cleans one name, and Next adds
 * the extension, counting up until the folded result is not among those handed out.
 */
#include "sheet_file_name.h"

#include <cctype>

namespace torva::cli {
namespace {

// Longer names are cut (at a whole character) so that " (12).pdf" still fits a file system's
// 255 bytes.
constexpr std::size_t kMaxNameBytes = 200;

std::string Folded(std::string text) {
  // Bytes of UTF-8 letters can be negative as char, which tolower does not accept, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string SheetFileName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(c == '/' || byte < 0x20 || byte == 0x7F ? '_' : c);
  }
  const auto first = out.find_first_not_of(" .");
  if (first == std::string::npos) return "design";
  out.erase(0, first);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  if (out.size() > kMaxNameBytes) {
    // Steps back over continuation bytes: a two-byte letter at 199 and 200 moves the cut to 199.
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

std::string SheetFileNames::Next(std::string_view name) {
  const std::string base = SheetFileName(name);
  std::string file = base + "." + extension_;
  // With "pdf", "Heron" then "HERON" give "Heron.pdf" and "HERON (2).pdf".
  for (int n = 2; used_.count(Folded(file)) != 0; ++n) file = base + " (" + std::to_string(n) + ")." + extension_;
  used_.insert(Folded(file));
  return file;
}

}  // namespace torva::cli
