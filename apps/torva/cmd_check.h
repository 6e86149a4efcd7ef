#pragma once
// `torva check FILE.MEC [NAME...] [--json]`: every design of the file (or the named ones) against
// the construction rules, one verdict per design. Records are streamed, so memory does not grow
// with the file.

#include <cstdio>
#include <string>
#include <vector>

namespace torva::cli {

// Beyond the shared exit codes: some checked design breaks a rule.
inline constexpr int kExitNotLegal = 4;

// The verdicts written to `out`; returns the exit code (2 unreadable file, then 1 a NAME not in the
// file, then 4 some design not legal, else 0).
int RunCheck(const std::string& file, const std::vector<std::string>& names, bool json, std::FILE* out);

}  // namespace torva::cli
