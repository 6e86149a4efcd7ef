/*
 * Sends a session's record sheet to a chosen printer, one document per copy. PrintDesign settles
 * the device and copy count; PrintCopies then prepares, paints and closes each document, sharing
 * the session's canvas with the preview.
 */
#include "sheets/print_design.h"

#include "model/mech_edit_session.h"
#include "sheets/sheet_canvas.h"

namespace torva {

bool PrintCopies(Desktop& desktop, DrawDevice& printer, int copies, WindowId owner, bool interactive,
                 MechEditSession& session, const SheetServices& services) {
  for (int copy = 0; copy < copies; ++copy) {
    // Asking comes first, so no dialog is ever open while a document is.
    const bool prepared = PrepareRecordSheet(owner, interactive, session, services);
    // From here taken follows the printer alone: a failed document, page or ending reaches the one
    // message below and stops the loop.
    bool taken = printer.BeginDocument(session.MechName);
    if (taken && !printer.BeginPage()) {
      printer.AbortDocument();
      taken = false;
    }
    if (taken) {
      const SheetDrawing drawn = PaintRecordSheet(printer, 1.0f, session, services.ManualHeatSinkPlacement);
      if (drawn.FontMissing) ReportMissingFont(services, owner);
      // A refused sheet is no printer failure: if copy 2 of 3 is refused, copy 3 is still tried
      // and the result stays true.
      if (!prepared || !drawn.Legal) {
        printer.AbortDocument();  // a refused sheet leaves nothing at the printer
        continue;
      }
      printer.EndPage();
      taken = printer.EndDocument();
    }
    if (!taken) {
      desktop.ShowMessageBox({owner, kPrinterRefusedText + session.MechName + ".", "", MessageIcon::Error,
                              MessageButtons::Ok});
      return false;
    }
  }
  return true;
}

void PrintDesign(Desktop& desktop, WindowId owner, bool interactive, MechEditSession& session,
                 const SheetServices& services) {
  SheetCanvas& canvas = CanvasOf(session);
  // Drawing subtracts these offsets from every coordinate, so a scrolled preview would shift the
  // sheet on paper.
  canvas.ScrollX = canvas.ScrollY = 0;
  const std::unique_ptr<PrintJob> job = desktop.ChoosePrinter({.Owner = session.Window, .Copies = 1});
  if (job == nullptr) return;
  const BusyCursor busy(desktop);
  PrintCopies(desktop, job->Device(), job->Copies(), owner, interactive, session, services);
}

}  // namespace torva
