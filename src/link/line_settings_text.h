#pragma once
// The line settings of a port written as text, "COM1:2400,n,8,1": the port's name, a colon, then
// baud rate, parity (n, o, e, m, s), data bits (5 to 8) and stop bits (1, 1.5, 2), as modem
// programs have always given them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace torva {

// "%s:2400,n,8,1" with the port's name.
std::string LinkSettingsText(std::string_view portName);

// Nothing when the text does not read as settings: a name that is empty or holds a comma or a
// blank, or a field missing, left over or out of range.
std::optional<SerialLineSettings> ParseLineSettings(std::string_view text);

}  // namespace torva
