#pragma once
// `torva export` and `torva import`: designs as JSON (design_json.h) out of a mech file, and into
// one through the desktop program's save.

#include <cstdio>
#include <string>
#include <vector>

namespace torva::cli {

// The JSON array of the file's designs (or the named ones, in file order) to `out` when `output`
// is empty, else into that file, which is replaced whole or not at all. 0, 1 a NAME not in the file
// (nothing written), 2 unreadable file or output not written.
int RunExport(const std::string& file, const std::vector<std::string>& names, const std::string& output,
              std::FILE* out);

// Reads and checks every design of `input` first; only when all are sound and legal are they saved
// into `target`, one after the other, as Mech > Save saves (asking before overwriting a design of
// the same name; `yes` answers Yes). 0 saved, 2 bad input or a file problem (the target untouched
// when the input is bad), 3 an overwrite declined.
int RunImport(const std::string& input, const std::string& target, bool yes);

}  // namespace torva::cli
