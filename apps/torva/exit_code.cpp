/*
 * Holds one exit code for the whole program, kExitOk until a caller assigns another through the
 * returned reference.
 */
#include "commands.h"

namespace torva::cli {

int& ExitCode() {
  static int code = kExitOk;
  return code;
}

}  // namespace torva::cli
