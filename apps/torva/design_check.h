#pragma once
// The construction rules a stored design must keep, checked the way the desktop program keeps
// them: what the edit window and its dialogs never let a design become (options above its rules
// level, equipment of the other technology, a hatchet without its hand, a jump jet in the head),
// what saving and printing refuse (overweight, no name, heat sinks that cannot be placed whole on
// the record sheet), the slot rule and the capacity of each location, and the damage test that
// keeps a record from being opened. A rule that neither the editor nor the sheet enforces is not
// checked. The checker keeps one scratch design and allocates nothing for a legal record.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/mech_record.h"

namespace torva {
struct MechEditSession;
}

namespace torva::cli {

struct DesignProblem {
  std::string_view Rule;  // a short stable word, for programs reading the JSON
  std::string Message;    // one sentence in the user's words
};

class DesignChecker {
 public:
  DesignChecker();
  ~DesignChecker();
  DesignChecker(const DesignChecker&) = delete;
  DesignChecker& operator=(const DesignChecker&) = delete;

  // Every problem of the record, in a fixed order; empty when the design is legal. A damaged
  // record gives only its damage, as nothing else of it can be weighed.
  void Check(const MECH_INFO_STRUCT_3& record, std::vector<DesignProblem>& problems);

 private:
  std::unique_ptr<MechEditSession> session_;
};

}  // namespace torva::cli
