#pragma once
// Putting record sheets on paper: the print dialog, then one document per copy, each a full
// drawing of its own (so designer heat-sink placement asks once per copy), named after the mech,
// one page long, and thrown away whole when its sheet is refused. The printer and its dialog are
// the desktop's; the sheet is the renderer's.

#include "platform/desktop.h"
#include "sheets/record_sheet.h"

namespace torva {

struct MechEditSession;

// Prints `copies` documents of the session's sheet on the device, each prepared afresh (asking
// when interactive, owned by `owner`). False when the printer refused a document: the user has
// been told and the copies after it are not tried.
bool PrintCopies(Desktop& desktop, DrawDevice& printer, int copies, WindowId owner, bool interactive,
                 MechEditSession& session, const SheetServices& services);

// The print job: scroll offsets to 0, the print dialog over the session's window (copies from 1,
// no page range, no printing to a file); cancelled, nothing is printed and nothing said.
void PrintDesign(Desktop& desktop, WindowId owner, bool interactive, MechEditSession& session,
                 const SheetServices& services);

inline constexpr const char* kPrinterRefusedText = "The printer did not take the record sheet of ";

}  // namespace torva
