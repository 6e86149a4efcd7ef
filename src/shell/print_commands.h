#pragma once
// Mech > Print, Print Preview and Multi-Print: the refusal of a design heavier than its design
// tonnage, the name box copied into the design, then the print job, the preview or the
// multi-print chooser. The previews and the one multi-print session live here for the whole run.

#include <memory>

#include "platform/window_id.h"
#include "sheets/print_preview.h"
#include "sheets/record_sheet.h"

namespace torva {

class Desktop;
class EditSessionWindow;
class HeatSinkPlacer;
struct MechEditSession;
struct ProgramState;

class PrintCommands {
 public:
  PrintCommands(Desktop& desktop, ProgramState& state);
  ~PrintCommands();
  PrintCommands(const PrintCommands&) = delete;
  PrintCommands& operator=(const PrintCommands&) = delete;

  void Print(WindowId mainWindow, EditSessionWindow& active);    // command 112
  void Preview(WindowId mainWindow, EditSessionWindow& active);  // command 114
  void MultiPrint(WindowId mainWindow);                          // command 110
  // Opens the preview of a session whose window has already checked and named it (the equipment
  // dialog's Preview).
  void PreviewSession(WindowId mainWindow, MechEditSession& session, std::string caption);

  // An edit window's session is going away: previews showing it close first.
  void SessionEnding(const MechEditSession& session) { previews_.SessionEnding(session); }
  // The designer placement of heat sinks the sheets ask for (the editor's dialog).
  void SetHeatSinkPlacer(HeatSinkPlacer* placer) { placer_ = placer; }

  PrintPreviews& Previews() { return previews_; }
  MechEditSession* MultiPrintSession() const { return multiPrintSession_.get(); }
  SheetServices Services() const;

 private:
  // False (after the stop box) when the design is heavier than its design tonnage.
  bool ReadyToPrint(EditSessionWindow& active);

  Desktop& desktop_;
  ProgramState& state_;
  HeatSinkPlacer* placer_ = nullptr;
  PrintPreviews previews_;
  std::unique_ptr<MechEditSession> multiPrintSession_;  // made the first time multi-print is used
};

}  // namespace torva
