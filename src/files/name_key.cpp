#include "files/name_key.h"

#include <algorithm>

namespace torva {

NameKey NameKey::Of(std::string_view name) {
  NameKey key;
  const std::size_t n = std::min(name.size(), kNameKeyLength);
  std::copy_n(name.data(), n, key.chars_.begin());
  return key;
}

bool SameSaveName(std::string_view storedName, std::string_view newName) {
  // The names end at their NUL (views already do); past 21 characters nothing counts.
  return storedName.substr(0, kNameKeyLength) == newName.substr(0, kNameKeyLength);
}

}  // namespace torva
