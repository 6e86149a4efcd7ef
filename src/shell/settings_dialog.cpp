/*
 * Lays out the settings dialog and carries values between its controls and the Settings object.
 * OnOpen loads the controls from the block, and OnCommand copies them back on OK; until then the
 * settings stay untouched, so Cancel has nothing to undo. The dialog holds a reference, so the
 * Settings object must outlive it.
 */
#include "shell/settings_dialog.h"

#include <string>

#include "shell/settings.h"

namespace torva {
namespace {

// These are control ids. Two of them share their names with byte offsets in Settings, where
// kEditWindowSize is 6 and not 109, so the two sets must not be mixed.
enum : int {
  kHeatSinkGroup = 101,
  kAutomaticPlacement = 102,
  kManualPlacement = 103,
  kOk = 104,
  kCancel = 105,
  kColorGroup = 106,
  kDefaultColors = 107,
  kSystemColors = 108,
  kEditWindowSize = 109,
  kEquipmentWindowSize = 110,
};

void FillSizes(Window& dialog, int list, int current) {
  dialog.ClearItems(list);
  for (int size = kSmallestWindowSize; size <= kLargestWindowSize; ++size) {
    dialog.AddItem(list, std::to_string(size));
  }
  dialog.Select(list, current - kSmallestWindowSize);
}

// The number a size line shows, when a line is selected.
void ReadSize(const Window& dialog, int list, void (Settings::*set)(std::uint8_t),
              Settings& settings) {
  // With no line selected the stored size stays as it was.
  if (dialog.Selected(list) < 0) return;
  // The lines are the plain numbers FillSizes added, so std::stoi finds digits and the value fits
  // a byte.
  const int size = std::stoi(dialog.Text(list));
  (settings.*set)(static_cast<std::uint8_t>(size));
}

}  // namespace

const DialogTemplate& SettingsTemplate() {
  static const DialogTemplate t{
      .Name = "Settings",
      .Caption = "Gearsmith Settings",
      .Width = 180,
      .Height = 142,
      .CancelId = kCancel,
      .Controls = {
          {kHeatSinkGroup, ControlKind::GroupBox, "", {6, 4, 168, 36}},
          {kAutomaticPlacement, ControlKind::Radio, "&Automatic Placement of Heat Sinks",
           {12, 11, 156, 10}, ControlFlags::NewGroup},
          {kManualPlacement, ControlKind::Radio, "&Manual Placement of Heat Sinks",
           {12, 24, 156, 10}},
          {kColorGroup, ControlKind::GroupBox, "", {6, 42, 168, 36}},
          {kDefaultColors, ControlKind::Radio, "&Default Colors", {12, 49, 156, 10},
           ControlFlags::NewGroup},
          {kSystemColors, ControlKind::Radio, "&System Colors", {12, 62, 156, 10}},
          {kNoControl, ControlKind::Label, "Edit Window Size", {12, 85, 84, 8}},
          {kEditWindowSize, ControlKind::DropDown, "", {104, 83, 40, 80}},
          {kNoControl, ControlKind::Label, "Equipment Window", {12, 106, 84, 8}},
          {kEquipmentWindowSize, ControlKind::DropDown, "", {104, 104, 40, 80}},
          {kOk, ControlKind::Button, "&OK", {28, 125, 50, 14}, ControlFlags::Default},
          {kCancel, ControlKind::Button, "&Cancel", {102, 125, 50, 14}},
      }};
  return t;
}

SettingsDialog::SettingsDialog(Settings& settings)
    : Window(SettingsTemplate()), settings_(settings) {}

void SettingsDialog::OnOpen() {
  // Any nonzero value selects the second button of its pair. OK then stores 1, so a loaded 2 turns
  // into 1 even if the user changes nothing.
  SetCheck(settings_.HeatSinkPlacement() == 0 ? kAutomaticPlacement : kManualPlacement, 1);
  SetCheck(settings_.ColorScheme() == 0 ? kDefaultColors : kSystemColors, 1);
  FillSizes(*this, kEditWindowSize, settings_.EditWindowSize());
  FillSizes(*this, kEquipmentWindowSize, settings_.EquipmentWindowSize());
}

void SettingsDialog::OnCommand(int id) {
  if (id == kCancel) {
    EndDialog(0);
    return;
  }
  if (id != kOk) return;
  settings_.SetHeatSinkPlacement(IsChecked(kAutomaticPlacement) ? 0 : 1);
  settings_.SetColorScheme(IsChecked(kDefaultColors) ? 0 : 1);
  ReadSize(*this, kEditWindowSize, &Settings::SetEditWindowSize, settings_);
  ReadSize(*this, kEquipmentWindowSize, &Settings::SetEquipmentWindowSize, settings_);
  // The result 1 tells the caller that the values were taken over; Cancel ends with 0.
  EndDialog(1);
}

}  // namespace torva
