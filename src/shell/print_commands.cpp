/*
 * Prepares designs for paper or preview and supplies the sheets with their services. Print and
 * Preview first go through ReadyToPrint, which may refuse the design and otherwise copies the
 * typed name into it. MultiPrint works on a session of its own, made on first use and kept until
 * this object is destroyed.
 */
#include "shell/print_commands.h"

#include "editor/control_colors.h"
#include "editor/edit_session_window.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"
#include "sheets/print_design.h"
#include "shell/multi_print_dialog.h"
#include "shell/program_state.h"

namespace torva {

// Both callbacks read the state when called, so a changed setting or a placer set after
// construction is picked up. They capture this, which is why the object must stay in place.
PrintCommands::PrintCommands(Desktop& desktop, ProgramState& state)
    : desktop_(desktop),
      state_(state),
      previews_(desktop, PreviewServices{
                             .Sheet = [this] { return Services(); },
                             .ZoomColors = [this](ColorTarget target, int id) {
                               return ColorsForScheme(state_.Config.ColorScheme(), target, id);
                             },
                         }) {}

// The session exists only if multi-print was used. Its heat sink places are cleared here while it
// is still alive, before the members are destroyed.
PrintCommands::~PrintCommands() {
  if (multiPrintSession_) multiPrintSession_->HeatSinkPlaces.Clear();
}

SheetServices PrintCommands::Services() const {
  return {&desktop_, placer_, state_.Config.HeatSinkPlacement() != 0};
}

// The tonnage is tested first, so a refused design keeps its old MechName.
bool PrintCommands::ReadyToPrint(EditSessionWindow& active) {
  MechEditSession& session = active.Session();
  if (!TonnageAllowsPrinting(session)) {
    desktop_.ShowMessageBox(
        {active.Id(), kOverweightText, kOverweightCaption, MessageIcon::Error, MessageButtons::Ok});
    return false;
  }
  // The sheet shows the name as typed.
  std::string name = active.Text(kNameBox);
  if (name.size() > static_cast<std::size_t>(kMaxMechNameLength)) name.resize(kMaxMechNameLength);
  session.MechName = std::move(name);
  return true;
}

void PrintCommands::Print(WindowId mainWindow, EditSessionWindow& active) {
  // HasSession must come first, because ReadyToPrint uses the session straight away.
  if (!active.HasSession() || !ReadyToPrint(active)) return;
  PrintDesign(desktop_, mainWindow, true, active.Session(), Services());
}

void PrintCommands::Preview(WindowId mainWindow, EditSessionWindow& active) {
  if (!active.HasSession() || !ReadyToPrint(active)) return;
  PreviewSession(mainWindow, active.Session(), active.Text(kNameBox));
}

void PrintCommands::PreviewSession(WindowId mainWindow, MechEditSession& session, std::string caption) {
  if (caption.size() > static_cast<std::size_t>(kMaxMechNameLength)) caption.resize(kMaxMechNameLength);
  previews_.Open(mainWindow, session, std::move(caption));
}

void PrintCommands::MultiPrint(WindowId mainWindow) {
  // If no session can be made, nothing opens and the next call tries again.
  if (!multiPrintSession_) {
    multiPrintSession_ = CreateSession(0);
    if (!multiPrintSession_) return;
  }
  MultiPrintDialog dialog(desktop_, state_.CurrentMechFile, *multiPrintSession_, Services(),
                          [this](ColorTarget target, int id) {
                            return ColorsForScheme(state_.Config.ColorScheme(), target, id);
                          });
  desktop_.RunModal(dialog, mainWindow);
}

}  // namespace torva
