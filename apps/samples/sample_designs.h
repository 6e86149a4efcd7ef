#pragma once
// The designs shipped in samples/TORVA.MEC for a first start: our own designs, built in code with
// the rules engine so that every one is legal, between them covering every mech type, every rules
// level, every armour kind and every option and kind of placement the editor offers.

#include <memory>
#include <vector>

#include "files/mech_record.h"
#include "model/mech_edit_session.h"

namespace torva::samples {

// Every sample design, evaluated, in file order. Throws std::logic_error naming the design and its
// problem when one is not legal (the generator and its test then fail).
std::vector<std::unique_ptr<MechEditSession>> SampleDesigns();

// Their records, as saving writes them.
std::vector<MECH_INFO_STRUCT_3> SampleRecords();

}  // namespace torva::samples
