#pragma once
// `torva export` and `torva import`: designs as JSON (design_json.h) out of a mech file, and into
// one through the desktop program's save.

#include <cstdio>
#include <string>
#include <vector>

namespace torva::cli {

// The JSON array of the file's designs (or the named ones, in file order) to `out` when `output`
// is empty, else into that file, which is replaced whole or not at all. 0, 1 a NAME not in the file
// (nothing written), 2 unreadable file or output not written, 4 an output that is a mech or
// settings file (nothing written).
int RunExport(const std::string& file, const std::vector<std::string>& names, const std::string& output,
              std::FILE* out);

// Reads and checks every design of `input` first; only when all are sound and legal (with `strict`
// also printable) are they saved into `target`, all in one replacement of the file, each placed as
// Mech > Save places it (asking before overwriting a design of the same name; `yes` answers Yes).
// 0 saved, 2 bad input or a file problem (the target untouched), 3 an overwrite declined.
int RunImport(const std::string& input, const std::string& target, bool yes, bool strict = false);

}  // namespace torva::cli
