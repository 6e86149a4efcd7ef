#pragma once
// A whole mech file read for sorting, on several threads for a long file.

#include <system_error>

#include "files/mech_list.h"
#include "files/record_file.h"

namespace torva {

// The entry (name, tonnage, type) of every whole record of `file`, read on up to `threads`
// threads, each a stretch of the records the file holds when this begins (the last reads on to
// the end, as far as the file then goes), and dealt into buckets for sorting under `keys`
// (PackedMechList::Dealt). The first read error is returned. Throws std::bad_alloc when memory is
// exhausted.
std::error_code ReadMechListForSorting(const RecordFile& file, std::size_t recordSize, const SortKeys& keys,
                                       unsigned threads, PackedMechList& dealt);

}  // namespace torva
