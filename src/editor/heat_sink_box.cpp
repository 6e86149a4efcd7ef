/*
 * Runs a modal dialog in which the user gives heat sinks to body locations one at a time.
 * AddSelected and RemoveSelected move entries between the two lists and keep left_ and the
 * session's FreeCrits in step, so that the next offer counts what has been placed so far. Finish
 * copies the chosen places to the session. The box ends with 0 when the user has finished and with
 * 1 when the rest cannot be placed, and PlaceHeatSinks refreshes the design in both cases.
 */
#include "editor/heat_sink_box.h"

#include <string>

#include "editor/control_colors.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/format_text.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"

namespace torva {

const DialogTemplate& HeatSinkBoxTemplate() {
  using K = ControlKind;
  using F = ControlFlags;
  static const DialogTemplate layout{
      .Name = "HeatSink",
      .Caption = "Custom Heat Sink Installation",
      .Width = 170,
      .Height = 120,
      .Face = FontFace::System,
      .FontPoints = 8,
      // No Cancel: Escape and the frame do nothing.
      .Flags = WindowFlags::NoCloseBox,
      .CancelId = 0,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label, "Number of Heat Sinks to install:", {5, 5, 146, 8}},
          {kHeatSinksToPlaceField, K::Value, "", {152, 5, 14, 8}, F::AlignRight},
          {kNoControl, K::Label, "Number of Heat Sinks left to install:", {5, 16, 146, 8}},
          {kHeatSinksLeftField, K::Value, "", {152, 16, 14, 8}, F::AlignRight},
          {kNoControl, K::Label, "Valid Locations:", {5, 32, 70, 8}},
          {kNoControl, K::Label, "Selected Locations:", {100, 32, 68, 8}},
          {kValidLocationList, K::List, "", {10, 43, 36, 52}},
          {kAddHeatSinkButton, K::Button, ">>&Add>>", {50, 52, 66, 14}},
          {kRemoveHeatSinkButton, K::Button, "<<&Remove<<", {50, 73, 66, 14}, F::Disabled},
          {kSelectedLocationList, K::List, "", {120, 43, 36, 52}},
          {kHeatSinkOkButton, K::Button, "&OK", {120, 99, 40, 14}},
      }};
  return layout;
}

// Only whole heat sinks are counted: 7 slots at size 3 give 2, and a size of 0 gives none instead
// of dividing by zero. left_ starts from toPlace_, so toPlace_ must stay declared ahead of it.
HeatSinkBox::HeatSinkBox(Desktop& desktop, MechEditSession& session, const EditorSettings& settings, int slots,
                         int size)
    : Window(HeatSinkBoxTemplate()),
      desktop_(desktop),
      session_(session),
      settings_(settings),
      size_(size),
      toPlace_(size > 0 ? slots / size : 0),
      left_(toPlace_) {}

// Rebuilds the list from the slot table as it now stands, so it has to run after each AddUsed or
// SubtractUsed.
void HeatSinkBox::OfferValidLocations() {
  ClearItems(kValidLocationList);
  for (const LocationCode& code : session_.FreeCrits.OfferLocations(size_))
    AddItem(kValidLocationList, std::string(code.view()));
}

void HeatSinkBox::OnOpen() {
  SetText(kHeatSinksToPlaceField, FormatText("%d", toPlace_));
  SetText(kHeatSinksLeftField, FormatText("%d", left_));
  OfferValidLocations();
  if (ItemCount(kValidLocationList) == 0) {
    EndDialog(1);
    return;
  }
  Select(kValidLocationList, 0);
  Enable(kAddHeatSinkButton, true);
  Enable(kRemoveHeatSinkButton, false);
  SetFocus(kValidLocationList);
}

void HeatSinkBox::AddSelected() {
  const int line = Selected(kValidLocationList);
  // Locations may still be on offer after the last heat sink is placed; without the second test
  // left_ would fall below zero.
  if (line < 0 || left_ <= 0) return;
  const std::string code = ItemText(kValidLocationList, line);
  AddItem(kSelectedLocationList, code);
  // The dialog counts its heat sinks into the slot table as it goes; the refresh afterwards
  // rebuilds the table from the design.
  session_.FreeCrits.AddUsed(code, size_);
  --left_;
  SetText(kHeatSinksLeftField, FormatText("%d", left_));
  OfferValidLocations();
  // When the last heat sink takes the last room the list is empty too, but left_ is 0 and the box
  // stays open for OK.
  if (ItemCount(kValidLocationList) == 0 && left_ > 0) {
    EndDialog(1);  // the heat sinks left fit nowhere whole
    return;
  }
  Select(kValidLocationList, 0);
}

void HeatSinkBox::RemoveSelected() {
  const int line = Selected(kSelectedLocationList);
  if (line < 0) return;
  // The text is read before the line is removed, because afterwards the same number means another
  // entry or none.
  const std::string code = ItemText(kSelectedLocationList, line);
  RemoveItem(kSelectedLocationList, line);
  // Gives back exactly what AddSelected took for this entry; both must use size_ or the table
  // drifts from the list.
  session_.FreeCrits.SubtractUsed(code, size_);
  ++left_;
  SetText(kHeatSinksLeftField, FormatText("%d", left_));
  OfferValidLocations();
}

void HeatSinkBox::Finish() {
  if (left_ > 0) {
    MessageBoxRequest box;
    box.Owner = Id();
    box.Text = kNotFinishedPlacingText;
    box.Icon = MessageIcon::Error;
    desktop_.ShowMessageBox(box);
    return;
  }
  // The loop below still reads the list, so its contents must outlast this call. Each line is one
  // heat sink: a location chosen three times is added three times. A box that ends with 1 adds
  // nothing to HeatSinkPlaces.
  EndDialog(0);
  for (int line = 0; line < ItemCount(kSelectedLocationList); ++line)
    session_.HeatSinkPlaces.Add(ItemText(kSelectedLocationList, line));
}

void HeatSinkBox::OnCommand(int id) {
  switch (id) {
    case kAddHeatSinkButton: AddSelected(); return;
    case kRemoveHeatSinkButton: RemoveSelected(); return;
    case kHeatSinkOkButton: Finish(); return;
    default: return;
  }
}

void HeatSinkBox::OnDoubleClick(int id) {
  if (id == kValidLocationList) AddSelected();
  if (id == kSelectedLocationList) RemoveSelected();
}

// The button that acts on the list with the focus is the one that can be pressed.
void HeatSinkBox::OnFocus(int id) {
  // Focus also moves to the buttons themselves. Reacting to that would disable a button just as it
  // is about to be pressed.
  if (id != kValidLocationList && id != kSelectedLocationList) return;
  Enable(kAddHeatSinkButton, id == kValidLocationList);
  Enable(kRemoveHeatSinkButton, id == kSelectedLocationList);
}

std::optional<ControlColors> HeatSinkBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

bool PlaceHeatSinks(Desktop& desktop, WindowId owner, int slots, int size, MechEditSession& session,
                    const EditorSettings& settings) {
  desktop.ShowMessageBox({kNoWindow, kDesignerPlacementText, kDesignerPlacementCaption, MessageIcon::Information,
                          MessageButtons::Ok});
  HeatSinkBox box(desktop, session, settings, slots, size);
  const int code = desktop.RunModal(box, owner);
  // Needed after an early end as well, since the dialog has by then changed FreeCrits.
  RefreshDesign(session, false);
  return code != 0;
}

bool DialogHeatSinkPlacer::PlaceHeatSinks(WindowId owner, int slots, int size, MechEditSession& session) {
  // The qualifier picks the free function; the bare name would find this method.
  return torva::PlaceHeatSinks(desktop_, owner, slots, size, session, settings_);
}

}  // namespace torva
