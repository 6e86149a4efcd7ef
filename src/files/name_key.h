#pragma once
// A design's identity inside a mech file: its name blank-padded or cut to 21 characters (as
// "%-21.21s" formats it), and the looser raw-name test that saving uses to find a design.

#include <array>
#include <cstddef>
#include <string_view>

namespace torva {

inline constexpr std::size_t kNameKeyLength = 21;

class NameKey {
 public:
  NameKey() { chars_.fill(' '); }
  // The key of a name; a name that stops early is padded with blanks.
  static NameKey Of(std::string_view name);

  std::string_view view() const { return {chars_.data(), chars_.size()}; }
  friend bool operator==(const NameKey&, const NameKey&) = default;

 private:
  std::array<char, kNameKeyLength> chars_;
};

// Saving's test: the first 21 characters of the raw names agree, stopping at the end of either
// (so a shorter name matches only an equal one, and a trailing blank makes a difference).
bool SameSaveName(std::string_view storedName, std::string_view newName);

}  // namespace torva
