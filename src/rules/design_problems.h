#pragma once
// The one legality predicate: every way a design breaks the construction rules, judged on the
// design as the desktop program opens it (a session after ApplyRecord, or one being edited).
// It asks the model for each rule (placement_rules.h for where an entry may stand, the
// evaluation for weight and slots) and the record sheet for the one rule the sheet owns, whether
// double heat sinks can be placed whole. `torva check`, `torva import`, the samples and the tests
// all ask here; the equipment dialog's offers ask placement_rules.h, the same rule. Opening a
// stored record and telling where its bytes differ from the opened design is record_check.h's.

#include <string>
#include <string_view>
#include <vector>

namespace torva {

struct MechEditSession;

// Whether the desktop program lets a player store a design with the problem.
enum class ProblemKind {
  Illegal,      // the editor, saving or opening never lets a design become so
  Unprintable,  // saved like any design, but the record sheet refuses to print it
};

struct DesignProblem {
  std::string_view Rule;  // a short stable word ("overweight", "placement"), for programs
  ProblemKind Kind = ProblemKind::Illegal;
  // The field or entry it concerns, named as the JSON form of a design names it: "MechName",
  // "NumHeatSinks", "Armor.Head", "Equipment[3].Location" (entries counted from 0), or
  // "Equipment" for a rule over all of them.
  std::string Field;
  std::string Message;  // one sentence in the user's words
};

// Every problem of the design, in a fixed order (fields, options, armour, each entry in list
// order, then weight, slots and the record sheet); empty when the design is legal. The design must
// have been evaluated; the record sheet's slot counters are used as scratch.
void FindDesignProblems(MechEditSession& design, std::vector<DesignProblem>& problems);

// True when every problem is one the desktop program lets a player store (none is Illegal).
bool AllStorable(const std::vector<DesignProblem>& problems);

}  // namespace torva
