#include "os/process_info.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace torva::os {

std::optional<unsigned long long> ProcessStartTime(long pid) {
  // The 22nd field of /proc/PID/stat.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold blanks; the fields after it do not.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return std::nullopt;
  return std::strtoull(field.c_str(), nullptr, 10);
}

bool ProcessInfoAvailable() {
  std::error_code error;
  return std::filesystem::exists("/proc/self/stat", error);
}

std::filesystem::path ExecutablePath(std::error_code& error) { return std::filesystem::read_symlink("/proc/self/exe", error); }

}  // namespace torva::os
