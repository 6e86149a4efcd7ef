/*
 * Matches records against the requested names by key. Take marks the names a record answers;
 * AllFound and ReportMissing read those marks, so they speak for the records offered so far.
 */
#include "wanted_names.h"

#include <algorithm>
#include <iostream>

#include "files/mech_record.h"
#include "text/ansi_text.h"

namespace torva::cli {

WantedNames::WantedNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) names_.push_back({name, NameKey::Of(Utf8ToAnsi(name))});
}

bool WantedNames::Take(std::span<const std::uint8_t> record) {
  const NameKey key = NameKey::Of(PeekMechName(record));
  bool take = false;
  // The loop runs on after a match, so typed names sharing a key are all marked by one record.
  for (Name& name : names_)
    if (!name.Found && name.Key == key) name.Found = take = true;
  return take;
}

bool WantedNames::AllFound() const {
  return std::all_of(names_.begin(), names_.end(), [](const Name& name) { return name.Found; });
}

bool WantedNames::ReportMissing(const std::string& file) const {
  bool missing = false;
  for (const Name& name : names_) {
    if (name.Found) continue;
    std::cerr << "torva: no design named \"" << name.Typed << "\" in " << file << "\n";
    missing = true;
  }
  return missing;
}

}  // namespace torva::cli
