/*
 * Lets the user pick up to three sort keys, each coded as a signed number: the size names the
 * field, a negative sign means descending and 0 means no field. OnOpen decodes the run's current
 * keys into the lists and boxes, and OnCommand encodes them again on OK. Both the keys and the
 * settings are held by reference and must outlive the dialog.
 */
#include "shell/sort_fields_dialog.h"

#include <cstdlib>

#include "editor/control_colors.h"
#include "shell/settings.h"

namespace torva {
namespace {

// The code reaches each row by adding 0 to 2 to the first id, so both groups of three must stay
// consecutive.
enum : int {
  kFirstField = 101,       // 101..103: sort field 1..3
  kFirstDescending = 104,  // 104..106: its Descending box
  kOk = 107,
  kCancel = 108,
  kMakePermanent = 109,
};

// In list order; a field's index + 1 is its key code, and "None" (index 3) stands for 0.
constexpr const char* kFieldNames[] = {"Name", "Tonnage", "Technology", "None"};
// Has to match the place of "None" in kFieldNames. A new sort field would move it and would also
// need a wider key range in Settings::Fill, which resets keys beyond 3 to 0.
constexpr int kNoneIndex = 3;

}  // namespace

const DialogTemplate& SortFieldsTemplate() {
  static const DialogTemplate t{
      .Name = "SortFieldsBox",
      .Caption = "Sort Fields",
      .Width = 166,
      .Height = 124,
      .CancelId = kCancel,
      .Controls = {
          {kNoControl, ControlKind::Label, "Descending", {118, 6, 44, 8}},
          {kNoControl, ControlKind::Label, "Sort Field 1", {8, 20, 50, 8}},
          {kFirstField, ControlKind::DropDown, "", {60, 18, 64, 54}},
          {kFirstDescending, ControlKind::CheckBox, "", {130, 19, 24, 10}},
          {kNoControl, ControlKind::Label, "Sort Field 2", {8, 42, 50, 8}},
          {kFirstField + 1, ControlKind::DropDown, "", {60, 40, 64, 54}},
          {kFirstDescending + 1, ControlKind::CheckBox, "", {130, 41, 24, 10}},
          {kNoControl, ControlKind::Label, "Sort Field 3", {8, 64, 50, 8}},
          {kFirstField + 2, ControlKind::DropDown, "", {60, 62, 64, 54}},
          {kFirstDescending + 2, ControlKind::CheckBox, "", {130, 63, 24, 10}},
          {kMakePermanent, ControlKind::CheckBox, "Make changes permanent", {8, 86, 120, 10}},
          {kOk, ControlKind::Button, "&OK", {22, 104, 50, 14}, ControlFlags::Default},
          {kCancel, ControlKind::Button, "&Cancel", {94, 104, 50, 14}},
      }};
  return t;
}

SortFieldsDialog::SortFieldsDialog(SortKeys& current, Settings& settings)
    : Window(SortFieldsTemplate()), current_(current), settings_(settings) {}

void SortFieldsDialog::OnOpen() {
  for (int field = 0; field < 3; ++field) {
    const int list = kFirstField + field;
    ClearItems(list);
    for (const char* name : kFieldNames) AddItem(list, name);
    const int key = current_[static_cast<std::size_t>(field)];
    // A key of 0 shows as an empty field, not as "None": that is how the keys were stored.
    if (key != 0) Select(list, std::abs(key) - 1);
    SetCheck(kFirstDescending + field, key < 0 ? 1 : 0);
  }
  SetCheck(kMakePermanent, 0);
}

void SortFieldsDialog::OnCommand(int id) {
  if (id == kCancel) {
    EndDialog(0);
    return;
  }
  if (id != kOk) return;
  SortKeys keys{};
  for (int field = 0; field < 3; ++field) {
    const int index = Selected(kFirstField + field);
    // An untouched empty list and a chosen "None" both give 0. Checking Descending there has no
    // effect, as the negation of 0 is still 0.
    int key = (index < 0 || index >= kNoneIndex) ? 0 : index + 1;
    if (IsChecked(kFirstDescending + field)) key = -key;
    keys[static_cast<std::size_t>(field)] = static_cast<std::int8_t>(key);
  }
  // The run's keys change on each OK, while the block takes them just when the box is checked;
  // reaching the disk is left to Settings::Store.
  current_ = keys;
  if (IsChecked(kMakePermanent)) settings_.StoreSortKeys(keys);
  EndDialog(1);
}

std::optional<ControlColors> SortFieldsDialog::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

}  // namespace torva
