/*
 * Callers share one writable table, copied on first use from a constant one that stays intact.
 */
#include "files/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

namespace torva {
namespace {

// ::open is variadic, so its address cannot fill the three-argument Open pointer.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const SystemCalls kReal{OpenFile, ::fstat, ::write, ::pwrite, ::fsync};

}  // namespace

SystemCalls& Sys() {
  static SystemCalls calls = kReal;
  return calls;
}

const SystemCalls& RealSystemCalls() { return kReal; }

}  // namespace torva
