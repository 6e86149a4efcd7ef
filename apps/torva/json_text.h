#pragma once
// JSON strings written straight into an output buffer, for listings and exports that print many
// small objects and would spend most of their time in a general JSON library.

#include <string>
#include <string_view>

namespace torva::cli {

// `utf8` as a quoted JSON string: quotes, backslashes and control characters escaped (the short
// forms \b \f \n \r \t where JSON has them, \u00XX for the rest), every other byte as it stands.
// This is the form nlohmann-json's dump gives the same text, which `list --json` keeps.
void AppendJsonString(std::string& out, std::string_view utf8);

// The same, with DEL and the C1 controls U+0080 to U+009F as \u escapes too, so that no control
// character of a name reaches a terminal that shows the text (exports and messages).
void AppendSafeJsonString(std::string& out, std::string_view utf8);

}  // namespace torva::cli
