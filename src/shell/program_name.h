#pragma once
// The program's title as its windows, About box and captions show it.

namespace torva {

inline constexpr const char* kProgramTitle = "Torva 3.0b";

}  // namespace torva
