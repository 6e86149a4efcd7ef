#pragma once
// Draws one design as its one-page record sheet on a drawing device, for the printer, the preview
// and every export alike, and decides whether the sheet may be printed: a design whose heat sinks
// cannot be placed whole is refused. Asking (placement, refusal) and drawing are separate steps, so
// a window can draw while it paints without ever opening a dialog. Documents and pages are the
// caller's.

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

// A sheet is made in two steps. The preparing step may ask: the designer placement of heat sinks
// (interactive, with the manual setting) and the refusal of heat sinks that cannot be placed whole,
// owned by the owner window; it runs before a drawing (when a preview opens, before each printed
// copy). True when the sheet may be printed. The design must have been evaluated.
bool PrepareRecordSheet(WindowId owner, bool interactive, MechEditSession& session, const SheetServices& services);

// What a drawing found. The drawing itself never shows anything: a caller that may ask reports a
// missing font (ReportMissingFont) once the drawing is done.
struct SheetDrawing {
  bool Legal = true;         // the heat sinks could be placed whole (always so with manual placement)
  bool FontMissing = false;  // the device could not make the sheet font; its own font was used
};

// The drawing step: the whole sheet of the session's design on the device, with the font scaled by
// zoom (1.0 for paper) and shifted by the canvas's scroll offsets. It never asks and never changes
// the design; manual placement writes the heat sinks remembered in HeatSinkPlaces. A zoom that is
// not above 0 draws nothing (a blank page): no font can be that small.
SheetDrawing PaintRecordSheet(DrawDevice& device, float zoom, MechEditSession& session, bool manualHeatSinkPlacement);

// "A necessary printing font could not be created!", owned by the owner window.
void ReportMissingFont(const SheetServices& services, WindowId owner);

// Both steps as one, for callers that are not painting a window (exports, tests): an interactive
// drawing prepares first, then draws, then reports a missing font. True when the sheet is legal,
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
