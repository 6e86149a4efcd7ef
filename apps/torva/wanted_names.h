#pragma once
// The designs a command was asked for by name: each answered by the first record of its 21-character
// name key, as opening a design finds it, and the names that the file did not hold told on
// standard error.

#include <span>
#include <string>
#include <vector>

#include "files/name_key.h"

namespace torva::cli {

class WantedNames {
 public:
  // Names as typed on the command line (UTF-8).
  explicit WantedNames(const std::vector<std::string>& names);

  bool Empty() const { return names_.empty(); }
  // Whether the record answers a name not yet answered (a name given twice is answered once).
  bool Take(std::span<const std::uint8_t> record);
  bool AllFound() const;
  // Says "no design named ..." for each name not found; true when there was one.
  bool ReportMissing(const std::string& file) const;

 private:
  struct Name {
    std::string Typed;
    NameKey Key;
    bool Found = false;
  };
  std::vector<Name> names_;
};

}  // namespace torva::cli
