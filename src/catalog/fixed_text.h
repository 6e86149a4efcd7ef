#pragma once
// A fixed-width character field as the file records and catalogue rows store it: the text, then NUL
// to the end of the field. PaddedName also pads with blanks to one short of the width, as the
// catalogue's display names are stored.

#include <cstddef>
#include <string_view>

namespace torva {

template <std::size_t N>
struct FixedText {
  char Chars[N]{};

  constexpr FixedText() = default;
  constexpr FixedText(const char* text) {  // NOLINT: built from literals in the row tables
    for (std::size_t i = 0; i + 1 < N && text[i] != '\0'; ++i) Chars[i] = text[i];
  }
  constexpr std::string_view view() const {
    std::size_t n = 0;
    while (n < N && Chars[n] != '\0') ++n;
    return {Chars, n};
  }
  constexpr const char* c_str() const { return Chars; }
  constexpr char first() const { return Chars[0]; }
};

template <std::size_t N>
struct PaddedName : FixedText<N> {
  constexpr PaddedName() = default;
  constexpr PaddedName(const char* text) : FixedText<N>(text) {  // NOLINT
    for (std::size_t i = 0; i + 1 < N; ++i)
      if (this->Chars[i] == '\0') this->Chars[i] = ' ';
  }
  // The name without its padding blanks.
  constexpr std::string_view trimmed() const {
    std::string_view v = this->view();
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
  }
};

}  // namespace torva
