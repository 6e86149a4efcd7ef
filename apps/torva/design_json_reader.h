#pragma once
// Reads designs of the JSON form (docs/design-json.md) back into records, one at a time from a
// pull reader, so that a file of any size is read in one pass with the memory of one design. It
// checks the form: that every field is one of the form's, given once, of the right type, that
// every name (type, level, armour kind, item, location) is one of its words and that numbers lie
// in the ranges a record holds. Every fault of a design is told, each with the design's place and
// name, the field and the value. Whether the design keeps the construction rules is the legality
// check's business, asked by the importer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/mech_record.h"

namespace torva::cli {

class JsonPull;

struct DesignRead {
  MECH_INFO_STRUCT_3 Record;            // valid when Faults is empty
  std::vector<std::string> Faults;      // one line each: `design 3 "Name": Field: what is wrong`
  int Number = 0;                       // the design's place in the array, from 1
  std::optional<std::string> Name;      // as the text gives it, when it gives one

  // `design 3 "Name"`, the name shown as a message shows it: made only for a message.
  std::string Label() const;
};

class DesignJsonReader {
 public:
  DesignJsonReader();
  ~DesignJsonReader();
  DesignJsonReader(const DesignJsonReader&) = delete;
  DesignJsonReader& operator=(const DesignJsonReader&) = delete;

  // The design that is the next value of `in`; `number` is its place in the array, from 1. False
  // only when the text is no JSON (then `in` says why). The reader keeps its working space from
  // one design to the next.
  bool Read(JsonPull& in, int number, DesignRead& design);

  // The values of one design as the text gave them (design_json_reader.cpp).
  struct Raw;

 private:
  std::unique_ptr<Raw> raw_;
};

// One design given as JSON text: its record, or its faults one to a line (also for text that is
// no JSON). For tests and tools that hold a single design.
std::variant<MECH_INFO_STRUCT_3, std::string> DesignFromJsonText(std::string_view text, int number);

}  // namespace torva::cli
