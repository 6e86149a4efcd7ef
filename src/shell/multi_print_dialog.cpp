/*
 * Lists the designs of a mech file and prints the chosen ones through one borrowed session. OnOpen
 * reads the entries and ties each list line to its entry; PrintChosen then asks for a printer once
 * and loads, refreshes and prints design after design. Since the session is reused, each load
 * replaces the design printed before it.
 */
#include "shell/multi_print_dialog.h"

#include "files/mech_file_operations.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "text/ansi_text.h"
#include "platform/desktop.h"
#include "sheets/print_design.h"
#include "sheets/sheet_canvas.h"

namespace torva {

const DialogTemplate& MultipleChoiceTemplate() {
  // The headings stand over the columns of "%-21s %3d %-12s" in the fixed-pitch face, as in the
  // mech chooser.
  static const DialogTemplate t{
      .Name = "MultipleChoice",
      .Caption = "Multiple mech choice.",
      .Width = 234,
      .Height = 133,
      .Face = FontFace::FixedPitch,
      .FontPoints = 8,
      .CancelId = kMultiPrintCancel,
      .Controls = {
          {kNoControl, ControlKind::Label, "Mech name", {9, 4, 76, 8}},
          {kNoControl, ControlKind::Label, "Tons", {86, 4, 18, 8}},
          {kNoControl, ControlKind::Label, "Technology", {104, 4, 48, 8}},
          {kMultiPrintList, ControlKind::List, "", {6, 14, 222, 92}, ControlFlags::MultiSelect | ControlFlags::Sorted},
          {kMultiPrintOk, ControlKind::Button, "&OK", {40, 112, 56, 14}, ControlFlags::Default},
          {kMultiPrintCancel, ControlKind::Button, "&Cancel", {138, 112, 56, 14}},
      }};
  return t;
}

MultiPrintDialog::MultiPrintDialog(Desktop& desktop, std::string mechFile, MechEditSession& session,
                                   SheetServices services, ColorRule colors)
    : Window(MultipleChoiceTemplate()),
      desktop_(desktop),
      mechFile_(std::move(mechFile)),
      session_(session),
      services_(services),
      colors_(std::move(colors)) {}

void MultiPrintDialog::OnOpen() {
  ClearItems(kMultiPrintList);
  // A file that cannot be read gives an empty list, and nothing to print.
  entries_ = ListForChoosing(desktop_, Id(), mechFile_);
  for (std::size_t i = 0; i < entries_.size(); ++i)
    AddItem(kMultiPrintList, AnsiToUtf8(FormatMechListLine(entries_[i])), static_cast<std::int64_t>(i));
  Enable(kMultiPrintOk, ItemCount(kMultiPrintList) > 0);
}

// With nothing selected, or no printer chosen, it returns before EndDialog and the dialog stays
// open.
void MultiPrintDialog::PrintChosen() {
  const std::vector<int> chosen = SelectedItems(kMultiPrintList);
  if (chosen.empty()) return;
  SheetCanvas& canvas = CanvasOf(session_);
  // The canvas belongs to the session and outlasts this dialog, so scroll offsets are reset before
  // drawing.
  canvas.ScrollX = canvas.ScrollY = 0;
  const std::unique_ptr<PrintJob> job = desktop_.ChoosePrinter({.Owner = kNoWindow, .Copies = 1});
  if (job == nullptr) return;  // the chooser stays open
  {
    const BusyCursor busy(desktop_);
    for (int line : chosen) {
      const MechListEntry& entry = entries_[static_cast<std::size_t>(ItemData(kMultiPrintList, line))];
      // Load takes no name argument; the design wanted is passed through the session, so this must
      // be set before each call.
      session_.RequestedName = std::string(NameKey::Of(entry.MechName.view()).view());
      // A design that cannot be loaded has been told about; the others are still printed.
      if (Load(desktop_, Id(), session_, mechFile_) != LoadResult::Loaded) continue;
      RefreshDesign(session_, false);
      // A false result drops the remaining designs, unlike a failed load, which skips one. The
      // dialog still ends with 1 after either.
      if (!PrintCopies(desktop_, job->Device(), job->Copies(), Id(), true, session_, services_)) break;
    }
  }
  EndDialog(1);
}

void MultiPrintDialog::OnCommand(int id) {
  if (id == kMultiPrintOk) PrintChosen();
  else if (id == kMultiPrintCancel) EndDialog(0);
}

std::optional<ControlColors> MultiPrintDialog::ColorsFor(ColorTarget target, int id) const {
  // An empty rule must not be called, as std::function would throw; it yields nullopt instead.
  return colors_ ? colors_(target, id) : std::nullopt;
}

}  // namespace torva
