/*
 * Scans a constant table for the whole error word and returns a view of a string literal, which
 * stays valid for the life of the program.
 */
#include "link/comm_errors.h"

#include "platform/serial_port.h"

namespace torva {
namespace {

struct ErrorName {
  std::uint16_t Word;
  std::string_view Name;
};

constexpr ErrorName kErrorNames[] = {
    {kSerialReceiveOverflow, "CE_RXOVER"},
    {kSerialOverrun, "CE_OVERRUN"},
    {kSerialParity, "CE_RXPARITY"},
    {kSerialFraming, "CE_FRAME"},
    {kSerialBreak, "CE_BREAK"},
    {kSerialCtsTimeout, "CE_CTSTO"},
    {kSerialDsrTimeout, "CE_DSRTO"},
    {kSerialRlsdTimeout, "CE_RLSDTO"},
    {kSerialTransmitFull, "CE_TXFULL"},
    {kSerialParallelTimeout, "CE_PTO"},
    {kSerialIoError, "CE_IOE"},
    {kSerialDeviceNotSelected, "CE_DNS"},
    {kSerialOutOfPaper, "CE_OOP"},
    {kSerialUnsupportedMode, "CE_MODE"},
};

}  // namespace

std::string_view CommErrorName(std::uint16_t errorWord) {
  for (const ErrorName& entry : kErrorNames) {
    // Equality, not a bit test: a word with both kSerialParity and kSerialFraming set equals
    // neither entry, so the loop runs out.
    if (entry.Word == errorWord) return entry.Name;
  }
  return "Unknown com port error";
}

}  // namespace torva
