#pragma once
// The name shown for a port's error word after a failed write: the name of the one error bit the
// word holds, or "Unknown com port error" for any other word (none, several bits at once, a bit
// without a name).

#include <cstdint>
#include <string_view>

namespace torva {

std::string_view CommErrorName(std::uint16_t errorWord);

}  // namespace torva
