#pragma once
// The JSON form of a design (docs/design-json.md): every stored field of a mech file record, with
// the mech type, technology, rules level and armour kind as words and each installed item by its
// catalogue name and location name, laid out one field and one item to a line so that a design
// reads and diffs well. Writing is here; reading is design_json_reader.h's, and whether a design
// keeps the construction rules is rules/record_check.h's.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/mech_record.h"

namespace torva::cli {

// The bits of the flag word that no word of the form says and nothing reads: bit 15, and for a
// record of the converter's marker (which carries no rules level) the rules-level bits as well.
// The form keeps them as a number, so that such a record comes back exactly.
std::uint16_t UnreadFlagBits(int marker);

// The most bytes one design takes (a name of 64 characters each written as an escape, 53 items of
// the longest name facing the other technology at a location value, 53 unused entries).
inline constexpr std::size_t kMostDesignJsonBytes = 16384;

// One design of the array, as the export writes it, indented by two blanks, written at `out`,
// which has kMostDesignJsonBytes of room; returns the end of what was written. `first` says
// whether a comma goes before it. A damaged record is written as it stands: a field that no word
// names (a type above 5, an id the catalogue lacks, a location value outside the table) is given
// as its number.
char* WriteDesignJson(char* out, const MECH_INFO_STRUCT_3& record, bool first);

// The same, appended to a string.
void AppendDesignJson(std::string& out, const MECH_INFO_STRUCT_3& record, bool first);

}  // namespace torva::cli
