/*
 * Lets the user set four limits for the equipment list and hands them back as one record.
 * ChooseCriteria runs the box; OnCommand fills criteria_ only on OK or Reset and ends with 0,
 * while Cancel ends with 1, and that result decides whether the caller gets a record. Nothing is
 * copied from the controls before OK.
 */
#include "editor/criteria_box.h"

#include <string>

#include "editor/control_colors.h"
#include "editor/session_windows.h"
#include "platform/desktop.h"

namespace torva {
namespace {

// Each criterion's relation box and value box, in the record's order.
struct CriterionBoxes {
  int Relation;
  int Value;
};
// OnCommand uses one index for this table and for criteria_.Items, so a changed order here would
// file a value under the wrong criterion.
constexpr CriterionBoxes kBoxes[] = {
    {kTonnageRelationBox, kTonnageValueBox},
    {kSlotsRelationBox, kSlotsValueBox},
    {kHeatRelationBox, kHeatValueBox},
    {kDamageRelationBox, kDamageValueBox},
};

}  // namespace

const DialogTemplate& CriteriaBoxTemplate() {
  using K = ControlKind;
  using F = ControlFlags;
  static const DialogTemplate layout{
      .Name = "CriteriaBox",
      .Caption = "Equipment List Criterian",
      .Width = 156,
      .Height = 138,
      .Face = FontFace::System,
      .FontPoints = 8,
      .Flags = WindowFlags::None,
      .CancelId = 0,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label,
           "Type indicates the following: empty for less than, X for equal to, shaded for greater than.",
           {4, 3, 148, 28}, F::WordWrap},
          {kHelpMeButton, K::Button, "&Help Me!", {103, 32, 46, 14}},
          {kTonnageRelationBox, K::ThreeState, "Type", {3, 49, 36, 10}, F::TextLeft},
          {kNoControl, K::Label, "Tonnage", {40, 51, 32, 8}},
          {kTonnageValueBox, K::Edit, "", {73, 49, 24, 12}},
          {kSlotsRelationBox, K::ThreeState, "Type", {3, 64, 36, 10}, F::TextLeft},
          {kNoControl, K::Label, "Critical", {40, 66, 32, 8}},
          {kSlotsValueBox, K::Edit, "", {73, 64, 24, 12}},
          {kHeatRelationBox, K::ThreeState, "Type", {3, 80, 36, 10}, F::TextLeft},
          {kNoControl, K::Label, "Heat", {40, 82, 32, 8}},
          {kHeatValueBox, K::Edit, "", {73, 80, 24, 12}},
          {kDamageRelationBox, K::ThreeState, "Type", {3, 95, 36, 10}, F::TextLeft},
          {kNoControl, K::Label, "Damage", {40, 97, 32, 8}},
          {kDamageValueBox, K::Edit, "", {73, 95, 24, 12}},
          {kCriteriaResetButton, K::Button, "&Reset", {110, 102, 40, 14}},
          {kCriteriaOkButton, K::Button, "&OK", {83, 119, 25, 14}},
          {kCriteriaCancelButton, K::Button, "&Cancel", {110, 119, 40, 14}},
      }};
  return layout;
}

CriteriaBox::CriteriaBox(Desktop& desktop, const EditorSettings& settings)
    : Window(CriteriaBoxTemplate()), desktop_(desktop), settings_(settings) {}

void CriteriaBox::OnCommand(int id) {
  switch (id) {
    case kHelpMeButton: {
      MessageBoxRequest box;
      box.Owner = Id();
      // The message belongs to this box, and the return after it leaves the box open with its
      // entries as they were.
      box.Text = kHelpNotImplementedText;
      box.Icon = MessageIcon::Error;
      desktop_.ShowMessageBox(box);
      return;
    }
    case kCriteriaOkButton:
      for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        Criterion& criterion = criteria_.Items[i];
        // The check state is cast straight to Relation, so the enumerators must be numbered like
        // the states of the box: empty, crossed, shaded.
        criterion.Compare = static_cast<Relation>(Check(kBoxes[i].Relation));
        // The value is read with room for two characters: 100 tons reads as 10.
        criterion.Value = Text(kBoxes[i].Value).substr(0, 2).c_str();
      }
      EndDialog(0);
      return;
    case kCriteriaResetButton:
      // Reset does not clear the fields and wait: it closes the box at once with default criteria,
      // and the caller treats that like OK.
      criteria_ = EquipmentCriteria{};
      EndDialog(0);
      return;
    case kCriteriaCancelButton:
      // Any result other than 0 makes ChooseCriteria return nothing, so the caller can tell a
      // cancelled box from one that was reset.
      EndDialog(1);
      return;
    default:
      return;
  }
}

std::optional<ControlColors> CriteriaBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

std::optional<EquipmentCriteria> ChooseCriteria(Desktop& desktop, WindowId owner, const EditorSettings& settings) {
  CriteriaBox box(desktop, settings);
  if (desktop.RunModal(box, owner) != 0) return std::nullopt;
  // The record is copied into the result here, before the box and its member go out of scope.
  return box.Criteria();
}

}  // namespace torva
