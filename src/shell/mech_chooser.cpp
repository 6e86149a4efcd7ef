#include "shell/mech_chooser.h"

#include "files/mech_file_operations.h"
#include "text/ansi_text.h"
#include "platform/desktop.h"
#include "editor/control_colors.h"
#include "shell/settings.h"
#include "shell/sort_fields_dialog.h"

namespace torva {
namespace {

enum : int { kList = 101, kOk = 102, kCancel = 103, kSortOrdering = 104 };

}  // namespace

const DialogTemplate& ChooseMechTemplate() {
  // The headings stand over the columns of "%-21s %3d %-12s": the name at 0, "Tons" from the blank
  // before the tonnage so that it ends over its last digit, the technology at 26. The desktop
  // places them from the list font's widths; the x of their boxes is only a fallback.
  static const ControlSpec list = [] {
    ControlSpec spec{kList, ControlKind::List, "", {6, 14, 222, 92}, ControlFlags::MultiSelect};
    spec.ColumnStarts = {0, 21, 26};
    return spec;
  }();
  static const DialogTemplate t{
      .Name = "ChooseMech",
      .Caption = "Choose one of the following mechs.",
      .Width = 234,
      .Height = 133,
      .Face = FontFace::FixedPitch,
      .FontPoints = 8,
      .CancelId = kCancel,
      .Controls = {
          ColumnHeading("Mech name", kList, 0, {9, 4, 76, 8}),
          ColumnHeading("Tons", kList, 1, {86, 4, 18, 8}),
          ColumnHeading("Technology", kList, 2, {104, 4, 48, 8}),
          list,
          {kOk, ControlKind::Button, "&OK", {14, 112, 56, 14}, ControlFlags::Default},
          {kCancel, ControlKind::Button, "&Cancel", {84, 112, 56, 14}},
          {kSortOrdering, ControlKind::Button, "&Sort Ordering", {154, 112, 68, 14}},
      }};
  return t;
}

MechChooser::MechChooser(Desktop& desktop, std::string mechFile, SortKeys& sortKeys,
                         Settings& settings, ChooseMechAction action)
    : Window(ChooseMechTemplate()),
      desktop_(desktop),
      mechFile_(std::move(mechFile)),
      sortKeys_(sortKeys),
      settings_(settings),
      action_(std::move(action)) {}

void MechChooser::OnOpen() {
  // A file that cannot be read gives an empty list, and nothing to choose.
  entries_ = ListForChoosing(desktop_, Id(), mechFile_);
  FillList();
  Enable(kOk, ItemCount(kList) > 0);
}

void MechChooser::FillList() {
  SortMechEntries(entries_, sortKeys_);
  ClearItems(kList);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    AddItem(kList, AnsiToUtf8(FormatMechListLine(entries_[i])), static_cast<std::int64_t>(i));
  }
}

void MechChooser::RunActionsAndEnd() {
  for (int line : SelectedItems(kList)) {
    const auto& entry = entries_[static_cast<std::size_t>(ItemData(kList, line))];
    action_(NameKey::Of(entry.MechName.view()));
  }
  entries_.clear();
  EndDialog(1);
}

void MechChooser::OnCommand(int id) {
  switch (id) {
    case kOk:
      RunActionsAndEnd();
      return;
    case kCancel:
      entries_.clear();
      EndDialog(0);
      return;
    case kSortOrdering: {
      SortFieldsDialog sortFields(sortKeys_, settings_);
      if (desktop_.RunModal(sortFields, Id()) == 1) FillList();
      SetFocus(kList);
      return;
    }
    default:
      return;
  }
}

void MechChooser::OnDoubleClick(int id) {
  if (id == kList) RunActionsAndEnd();
}

std::optional<ControlColors> MechChooser::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

int ChooseMechs(Desktop& desktop, WindowId owner, const std::string& mechFile, SortKeys& sortKeys,
                Settings& settings, ChooseMechAction action) {
  MechChooser chooser(desktop, mechFile, sortKeys, settings, std::move(action));
  return desktop.RunModal(chooser, owner);
}

}  // namespace torva
