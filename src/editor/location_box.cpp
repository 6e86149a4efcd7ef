/*
 * Asks where one equipment item or lot of ammunition goes. OnOpen looks the id up, sets equipment_
 * or ammo_, and fills the list from the placement rules; which pointer is set decides whether the
 * rear-firing box or the lots box can appear. Choose stores the picked location in the session,
 * and the result code carries the rest: the lots to add, the share of a split, or kNoLocation.
 */
#include "editor/location_box.h"

#include <cstdio>
#include <string>

#include "catalog/catalog.h"
#include "catalog/number_rules.h"
#include "editor/control_colors.h"
#include "model/placement_rules.h"
#include "editor/session_windows.h"
#include "editor/split_box.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"

namespace torva {

const DialogTemplate& LocationBoxTemplate() {
  using K = ControlKind;
  using F = ControlFlags;
  static const DialogTemplate layout{
      .Name = "LocationBox",
      .Caption = "Choose a location.",
      .Width = 172,
      .Height = 72,
      .Face = FontFace::System,
      .FontPoints = 8,
      .Flags = WindowFlags::None,
      .CancelId = kLocationCancelButton,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label, "Equipment name:", {5, 12, 62, 8}},
          {kItemNameLabel, K::Label, "", {69, 12, 100, 8}},
          {kNoControl, K::Label, "Location", {6, 28, 32, 8}},
          {kLocationList, K::DropDown, "", {39, 27, 44, 80}},
          {kRearFiringBox, K::CheckBox, "Rear firing?", {88, 26, 72, 10}, F::Hidden},
          {kLotsLabel, K::Label, "Tons of Ammo:", {86, 29, 54, 8}, F::Hidden},
          {kLotsBox, K::Edit, "", {141, 27, 24, 12}, F::Hidden},
          {kLocationOkButton, K::Button, "&OK", {4, 52, 40, 14}, F::Default},
          {kLocationCancelButton, K::Button, "&Cancel", {83, 52, 40, 14}},
      },
      // An item's box asks about rear firing, a lot's box for its tons, in the same place.
      .NeverShownTogether = {{kRearFiringBox, kLotsBox}, {kRearFiringBox, kLotsLabel}}};
  return layout;
}

LocationBox::LocationBox(Desktop& desktop, MechEditSession& session, const EditorSettings& settings, int id,
                         PlacementMode mode)
    : Window(LocationBoxTemplate()), desktop_(desktop), session_(session), settings_(settings), id_(id), mode_(mode) {}

void LocationBox::OnOpen() {
  ClearItems(kLocationList);
  OfferedLocations offered;
  // An id found in neither table leaves both pointers null and nothing offered, so the box ends
  // below with kNoLocation.
  if (const int row = FindEquipment(id_); row >= 0) {
    equipment_ = &EquipmentTable[static_cast<std::size_t>(row)];
    SetText(kItemNameLabel, std::string(equipment_->Name.trimmed()));
    offered = LocationsForEquipment(*equipment_, session_);
  } else if (const int lot = FindAmmo(id_); lot >= 0) {
    ammo_ = &AmmoTable[static_cast<std::size_t>(lot)];
    SetText(kItemNameLabel, std::string(ammo_->Name.trimmed()));
    offered = LocationsForAmmo(*ammo_, session_);
  }
  for (std::string_view name : offered) AddItem(kLocationList, std::string(name));
  if (ItemCount(kLocationList) == 0) {
    EndDialog(kNoLocation);
    return;
  }
  if (mode_ == PlacementMode::Move) {
    const std::string_view old = session_.PickedLocation.view();
    // With no old location nothing is selected, and OK does nothing until the user picks a line.
    Select(kLocationList, old.empty() ? -1 : FindItem(kLocationList, old));
  } else {
    Select(kLocationList, 0);
  }
  const bool selected = Selected(kLocationList) >= 0;
  if (equipment_ != nullptr) {
    ShowRearFiring(mode_ == PlacementMode::Move && session_.RearFiringDefault);
  } else {
    // Without equipment this is a lot of ammunition, since an unknown id has already ended the
    // box.
    SetText(kLotsBox, selected ? "1" : "");
    Show(kLotsLabel, true);
    Show(kLotsBox, true);
  }
  SetFocus(kLocationList);
}

// Reads equipment_, so callers must first know that it is set. A split name such as "RA/RT"
// matches none of the rear-firing locations and hides the box. Hiding clears the check as well, so
// no old mark returns when the box is next shown.
void LocationBox::ShowRearFiring(bool checked) {
  const bool shown = Selected(kLocationList) >= 0 && MayFireToRear(*equipment_, Text(kLocationList));
  Show(kRearFiringBox, shown);
  SetCheck(kRearFiringBox, shown && checked ? 1 : 0);
}

void LocationBox::OnSelectionChanged(int id) {
  if (id != kLocationList || equipment_ == nullptr) return;
  // Another location starts without a rear mark, even when the item being moved had one.
  ShowRearFiring(false);
}

void LocationBox::OnCommand(int id) {
  switch (id) {
    case kLocationOkButton:
      Choose();
      return;
    case kLocationCancelButton:
      EndDialog(kNoLocation);
      return;
    default:
      return;
  }
}

void LocationBox::Choose() {
  if (Selected(kLocationList) < 0) return;
  const std::string code = Text(kLocationList);
  // Both fields are set before the ammunition question, so a No leaves them set while the box
  // stays open, and the next OK writes them again. For a rear-firing weapon in the right torso
  // they become "RT" and "RT(R)".
  session_.PickedLocation = code.c_str();
  // Only a shown box counts: a rear mark on an arm or a split would name no location.
  const bool rear = IsVisible(kRearFiringBox) && IsChecked(kRearFiringBox);
  session_.PickedLocationFull = (rear ? code + "(R)" : code).c_str();
  if (code.find('/') != std::string::npos) {
    // Only LocationsForEquipment offers names with a slash, so equipment_ is set here.
    const EquipmentTableEntry& row = *equipment_;
    const int slots = LeadingNumber(ResolveForSession(row, session_).Crits.view());
    const int first = ChooseSplit(desktop_, Id(), session_, settings_, code, row.Name.trimmed(), slots);
    // Three slots in the first-named location give 768, which cannot be taken for the 0 of an
    // unsplit item.
    EndDialog(first * 256);
    return;
  }
  if (equipment_ != nullptr) {
    EndDialog(0);
    return;
  }
  // The lots box is read with room for two characters, so 150 asks for 15.
  const int lots = LeadingNumber(Text(kLotsBox).substr(0, 2));
  const int room = session_.FreeCrits.FreeIn(code);
  if (room >= lots) {
    EndDialog(lots);
    return;
  }
  // Asking for 10 tons where FreeIn gives 4 leads to an offer of 4. Yes ends the box with 4; any
  // other answer leaves it open, so the user can change the number or the location.
  MessageBoxRequest question;
  question.Owner = Id();
  char text[160];
  std::snprintf(text, sizeof text,
                "There is not room for %d tons of ammo in that location.  Should I go ahead and add %d tons?", lots,
                room);
  question.Text = text;
  question.Caption = kTooMuchAmmoCaption;
  question.Icon = MessageIcon::Question;
  question.Buttons = MessageButtons::YesNo;
  if (desktop_.ShowMessageBox(question) != MessageAnswer::Yes) return;
  EndDialog(room);
}

std::optional<ControlColors> LocationBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

int ChooseLocation(Desktop& desktop, WindowId owner, int id, PlacementMode mode, MechEditSession& session,
                   const EditorSettings& settings) {
  LocationBox box(desktop, session, settings, id, mode);
  return desktop.RunModal(box, owner);
}

}  // namespace torva
