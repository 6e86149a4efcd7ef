// `torva import IN.json DEST.MEC [--yes] [--strict]`: every design of the JSON form checked first,
// then all saved into the mech file in one step, each placed as the desktop program places it.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>
#include <system_error>

#include "cmd_export.h"
#include "commands.h"
#include "design_import.h"
#include "json_array_scanner.h"
#include "os/system_calls.h"
#include "terminal_desktop.h"

namespace torva::cli {
int RunImport(const std::string& input, const std::string& target, bool yes, bool strict) {
  const auto refuse = [&](const std::string& why) {
    std::cerr << "torva: cannot read " << input << ": " << why << "\n"
              << "torva: nothing was imported into " << target << "\n";
    return kExitUnreadable;
  };
  const int fd = os::Open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return refuse(std::error_code(errno, std::generic_category()).message());
  struct stat status {};
  if (os::Fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    (void)os::Close(fd);
    return refuse("it is a folder");
  }
  JsonArrayScanner in(fd);
  TerminalDesktop desktop(yes);
  ImportRequest request;
  request.InputName = input;
  request.InputBytes = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
  request.Target = target;
  request.Strict = strict;
  const int code = ImportDesigns(in, request, desktop);
  (void)os::Close(fd);
  return code;
}

}  // namespace torva::cli
