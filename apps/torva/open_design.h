#pragma once
// Opening a design of a mech file for the command line exactly as an edit window opens it: the
// first record whose name key matches, refused when damaged, applied to a session that behaves as
// one with a window (type effects, targeting computer, evaluation).

#include <memory>
#include <string>
#include <variant>

#include "files/mech_record.h"
#include "model/mech_edit_session.h"

namespace torva::cli {

struct OpenFailure {
  int ExitCode = 0;
  std::string Message;  // one line, for standard error
};

// `name` is as typed on the command line (UTF-8).
std::variant<std::unique_ptr<MechEditSession>, OpenFailure> OpenDesign(const std::string& file,
                                                                        const std::string& name);

// One record that passed the damage test, opened the same way; nullptr when memory is exhausted.
std::unique_ptr<MechEditSession> OpenRecord(const MECH_INFO_STRUCT_3& record, const std::string& file);

}  // namespace torva::cli
