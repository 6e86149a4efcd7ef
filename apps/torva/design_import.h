#pragma once
// Importing designs of the JSON form into a mech file, all or nothing: the input is read in one
// pass, design by design, and every design is checked (the form, then the construction rules).
// The new file is written beside the old one as the designs are read, the file's records first
// and the new ones behind them; the overwritten ones go into their places at the end, and the new
// file takes the old one's place only when every design was sound, in one replacement of the
// file, so that the old file stays whole until the new one is complete and on the disk. Designs
// are placed as Mech > Save places them: over the first stored design whose name agrees in its
// first 21 characters, after asking, else at the end. Memory holds the names of the file and of
// the new designs, not the designs themselves.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/desktop.h"

namespace torva::cli {

class JsonArrayScanner;

struct ImportRequest {
  std::string InputName;           // the input's path, for messages
  std::uint64_t InputBytes = 0;    // the input's size, if known: how many designs it may hold
  std::filesystem::path Target;    // the mech file; made when missing
  bool Strict = false;             // refuse what the rules do not call legal, also what Forgebay stores
  std::FILE* Messages = stderr;    // faults, warnings and the final word
};

// Reads the whole input, an array of designs, from `in`, asks `desktop` before each overwrite, and returns the exit
// code: 0 saved, 2 bad input or a file problem (nothing written), 3 an overwrite answered No (the
// other designs saved).
int ImportDesigns(JsonArrayScanner& in, const ImportRequest& request, Desktop& desktop);

}  // namespace torva::cli
