/*
 * Asks which ammunition to add for a weapon and returns the Id of the table row, or -1. OnOpen
 * gathers the matching rows and settles the cases of none or one itself; otherwise it fills the
 * list and waits for OK, a double click or Cancel. Row indexes travel as item data and become an
 * Id only when the dialog ends.
 */
#include "editor/ammo_box.h"

#include <cstdio>

#include "catalog/catalog.h"
#include "editor/control_colors.h"
#include "editor/equipment_lines.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"

namespace torva {

namespace {

// "%-22s      %-4s": the shots stand at character 28.
ControlSpec AmmoList() {
  ControlSpec list{kAmmoList, ControlKind::List, "", {5, 36, 202, 60}, ControlFlags::FixedPitch};
  // Column 1 follows from the format in AmmoChoiceLine: 22 characters of name plus 6 spaces make
  // 28. Change both together, and keep the fixed pitch that makes the columns line up.
  list.ColumnStarts = {0, 28};
  return list;
}

}  // namespace

const DialogTemplate& AmmoBoxTemplate() {
  using K = ControlKind;
  using F = ControlFlags;
  static const DialogTemplate layout{
      .Name = "AmmoBox",
      .Caption = "Multiple ammo type selection",
      .Width = 212,
      .Height = 122,
      .Face = FontFace::System,
      .FontPoints = 8,
      .Flags = WindowFlags::None,
      .CancelId = kAmmoCancelButton,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label, "The current weapon has multiple types of ammo available.  Please choose one.",
           {5, 4, 202, 18}, F::WordWrap},
          ColumnHeading("Ammo name", kAmmoList, 0, {8, 26, 60, 8}),
          ColumnHeading("Rounds per ton", kAmmoList, 1, {138, 26, 66, 8}),
          AmmoList(),
          {kAmmoOkButton, K::Button, "&OK", {44, 102, 40, 14}, F::Default},
          {kAmmoCancelButton, K::Button, "&Cancel", {128, 102, 40, 14}},
      }};
  return layout;
}

// Takes an index into AmmoTable, not an Id, and the index must be in range.
std::string AmmoChoiceLine(int ammoRow) {
  const AmmoTableEntry& lot = AmmoTable[static_cast<std::size_t>(ammoRow)];
  char line[64];
  // The widths pad but do not cut: a name longer than 22 characters pushes the shots to the right.
  // The buffer bounds the whole line to 63 characters.
  std::snprintf(line, sizeof line, "%-22s      %-4s", lot.Name.c_str(), lot.Shots.c_str());
  return line;
}

AmmoBox::AmmoBox(const EquipmentTableEntry& weapon, const MechEditSession& session, const EditorSettings& settings)
    : Window(AmmoBoxTemplate()), weapon_(weapon), session_(session), settings_(settings) {}

void AmmoBox::OnOpen() {
  const std::vector<int> choices = AmmoChoices(weapon_, DesignFactsOf(session_));
  if (choices.empty()) {
    EndDialog(-1);
    return;
  }
  // A single row ends with the same Id that picking it from the list would give, so the caller
  // needs no special case.
  if (choices.size() == 1) {
    EndDialog(AmmoTable[static_cast<std::size_t>(choices.front())].Id);
    return;
  }
  ClearItems(kAmmoList);
  for (int row : choices) AddItem(kAmmoList, AmmoChoiceLine(row), row);
  SetFocus(kAmmoList);
}

void AmmoBox::EndWithSelection() {
  const int line = Selected(kAmmoList);
  // With no line selected the box stays open, so OK has no effect until something is picked.
  if (line < 0) return;
  EndDialog(AmmoTable[static_cast<std::size_t>(ItemData(kAmmoList, line))].Id);
}

void AmmoBox::OnCommand(int id) {
  if (id == kAmmoOkButton) EndWithSelection();
  // Cancel gives the same -1 as a weapon with no ammunition; the caller cannot tell the two apart.
  if (id == kAmmoCancelButton) EndDialog(-1);
}

void AmmoBox::OnDoubleClick(int id) {
  if (id == kAmmoList) EndWithSelection();
}

std::optional<ControlColors> AmmoBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

int ChooseAmmo(Desktop& desktop, WindowId owner, const EquipmentTableEntry& weapon, const MechEditSession& session,
               const EditorSettings& settings) {
  AmmoBox box(weapon, session, settings);
  return desktop.RunModal(box, owner);
}

}  // namespace torva
