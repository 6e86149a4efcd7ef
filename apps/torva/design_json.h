#pragma once
// The JSON form of a design (docs/design-json.md): every stored field of a mech file record, with
// the mech type, technology, rules level and armour kind as words and each installed item by its
// catalogue name and location name, laid out one field and one item to a line so that a design
// reads and diffs well. Reading checks types, names and ranges and says which design, field and
// value is wrong; whether the design keeps the construction rules is rules/record_check.h's.

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "files/mech_record.h"

namespace torva::cli {

// Every stored field of the record. A damaged record is written as it stands: a field that no word
// names (a type above 5, an id the catalogue lacks, a location value outside the table) is given as
// its number.
nlohmann::ordered_json DesignToJson(const MECH_INFO_STRUCT_3& record);

// One design of the array, laid out as the export writes it, indented by two blanks; `first` says
// whether a comma goes before it.
void AppendDesignJson(std::string& out, const nlohmann::ordered_json& design, bool first);

// The record a design of the JSON form stands for (marker 4, as saving writes), or the message
// naming the field and the value that are wrong. `number` is the design's place in the array, from 1.
std::variant<MECH_INFO_STRUCT_3, std::string> DesignFromJson(const nlohmann::json& design, int number);

}  // namespace torva::cli
