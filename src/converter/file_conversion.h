#pragma once
// Converting one mech file of the old layout in place, after the user's confirmation: the warning,
// the answer key, the record-by-record rewrite into a temporary file beside it, and the safe
// replacement. A file that is not a whole number of old records, or holds any record that does not
// look like an old one, stays as it was.

#include <filesystem>

#include "converter/converter_console.h"

namespace torva {

enum class ConversionResult {
  Converted,
  Declined,    // any answer but Y or y
  OpenFailed,  // the file or its temporary file could not be opened
  WrongType,   // a record without the old marker
  WriteFailed, // reading, writing or replacing failed; the file is unchanged
};

ConversionResult Convert(const std::filesystem::path& file, ConverterConsole& console);

}  // namespace torva
