/*
 * Expands one command-line argument into the regular files it names. FindMatchingFiles splits off
 * the last part of the path; without wildcards it only checks that file, otherwise it walks the
 * folder and puts each name through MatchesPattern, which relies on Match for the comparison.
 */
#include "converter/wildcard_search.h"

#include <algorithm>
#include <system_error>

namespace torva {
namespace {

namespace fs = std::filesystem;

// Folds a to z only; other bytes, such as those of accented letters, must be equal.
constexpr char Folded(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool Match(std::string_view name, std::string_view pattern) {
  // Iterative glob with one backtrack point: linear enough for file names.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and the pattern resumes behind it.
      // "AAB" against "*AB": the first A matches, the second fails against B, so the star takes
      // one A and "AB" then fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars may match nothing; whatever else is left of the pattern means the name was too
  // short.
  return p == pattern.size();
}

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// With the error_code overload a path that cannot be examined counts as no regular file instead of
// throwing.
bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (Match(name, pattern)) return true;
  // "NAME.*" also finds "NAME", as the DOS search did.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return Match(name, pattern.substr(0, pattern.size() - 2));
  return false;
}

// Wildcards work in the last part only; those in a folder name are taken literally.
std::vector<fs::path> FindMatchingFiles(std::string_view argument) {
  const fs::path path{std::string(argument)};
  const std::string pattern = path.filename().string();
  if (!HasWildcards(pattern)) {
    if (IsRegularFile(path)) return {path};
    return {};
  }
  const fs::path folder = path.parent_path();
  std::vector<fs::path> found;
  std::error_code ec;
  // An error from opening or advancing ends the walk without throwing, and the matches so far are
  // returned.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // front() is valid on the pattern because it holds at least one wildcard here.
    if (name.front() == '.' && pattern.front() != '.') continue;
    if (!MatchesPattern(name, pattern)) continue;
    const fs::path match = folder.empty() ? fs::path(name) : folder / name;
    if (IsRegularFile(match)) found.push_back(match);
  }
  // Directory order is unspecified, so sorting fixes the order in which the user is asked.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace torva
