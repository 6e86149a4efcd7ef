#pragma once
// Draws one design as its one-page record sheet on a drawing device, for the printer, the preview
// and every export alike, and decides on the way whether the sheet may be printed: a design whose
// heat sinks cannot be placed whole is refused. Starting documents and pages is the caller's.

#include "platform/desktop.h"
#include "platform/draw_device.h"

namespace torva {

struct MechEditSession;
class HeatSinkPlacer;

// What the renderer may use besides the device: where its message boxes go, the designer placement
// of heat sinks (the dialog), and whether the settings ask for it.
struct SheetServices {
  Desktop* Messages = nullptr;          // none: no message box is shown
  HeatSinkPlacer* Placer = nullptr;     // none: an interactive manual placement places nothing
  bool ManualHeatSinkPlacement = false;  // the setting HeatSinkPlacement is not 0
};

// Draws the whole sheet of the session's design, which must have been evaluated. zoom scales the
// font (1.0 for paper); interactive lets the renderer ask the designer where heat sinks go and show
// the refusal, with the owner window as the owner of what it shows. True when the sheet is legal,
// false when the heat sinks cannot be placed whole; the sheet is drawn completely in both cases.
bool DrawRecordSheet(DrawDevice& device, WindowId owner, float zoom, bool interactive, MechEditSession& session,
                     const SheetServices& services = {});

// Printing refuses a design heavier than its design tonnage.
bool TonnageAllowsPrinting(const MechEditSession& session);

inline constexpr const char* kOverweightText = "Your mech tonnage exceeds design tonnage.";
inline constexpr const char* kOverweightCaption = "Can not print illegal mech.";
inline constexpr const char* kSplitHeatSinksText = "Current design splits heat sinks among locations.  Can not print.";
inline constexpr const char* kSplitHeatSinksCaption = "Illegal mech";
inline constexpr const char* kNoFontText = "A necessary printing font could not be created!";

}  // namespace torva
