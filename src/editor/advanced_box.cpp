/*
 * Shows six figures of the open design in a small modal box. ShowAdvancedInformation builds the
 * window on its own stack and RunModal drives it: OnOpen fills the value fields, and a command
 * ends the run. Session and settings are held by reference, so both must outlive that run.
 */
#include "editor/advanced_box.h"

#include "editor/control_colors.h"
#include "editor/session_windows.h"
#include "model/design_figures.h"
#include "platform/desktop.h"

namespace torva {

const DialogTemplate& AdvancedBoxTemplate() {
  using K = ControlKind;
  using F = ControlFlags;
  // Built on the first call and shared by later ones, so callers may keep the reference. Rows step
  // by 12 units, and the value column ends at 120 + 74 = 194, which leaves the same 6-unit margin
  // as the labels have on the left.
  static const DialogTemplate layout{
      .Name = "AdvancedBox",
      .Caption = "Advanced Information",
      .Width = 200,
      .Height = 104,
      .Face = FontFace::System,
      .FontPoints = 8,
      .Flags = WindowFlags::None,
      .CancelId = kAdvancedOkButton,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label, "Warwalker Cost", {6, 6, 110, 10}},
          {kCostControl, K::Value, "", {120, 6, 74, 10}, F::AlignRight},
          {kNoControl, K::Label, "Damage per tons", {6, 18, 110, 10}},
          {kDamagePerTonControl, K::Value, "", {120, 18, 74, 10}, F::AlignRight},
          {kNoControl, K::Label, "Damage Integral", {6, 30, 110, 10}},
          {kDamageIntegralControl, K::Value, "", {120, 30, 74, 10}, F::AlignRight},
          {kNoControl, K::Label, "Integral per tons", {6, 42, 110, 10}},
          {kIntegralPerTonControl, K::Value, "", {120, 42, 74, 10}, F::AlignRight},
          {kNoControl, K::Label, "Mech Rating (Experimental)", {6, 54, 110, 10}},
          {kMechRatingControl, K::Value, "", {120, 54, 74, 10}, F::AlignRight},
          {kNoControl, K::Label, "Combat Value", {6, 66, 110, 10}},
          {kCombatValueControl, K::Value, "", {120, 66, 74, 10}, F::AlignRight},
          {kAdvancedOkButton, K::Button, "&OK", {80, 84, 40, 14}, F::Default},
      }};
  return layout;
}

AdvancedBox::AdvancedBox(const MechEditSession& session, const EditorSettings& settings)
    : Window(AdvancedBoxTemplate()), session_(session), settings_(settings) {}

void AdvancedBox::OnOpen() {
  // Which field shows which figure, in the order the box sets them.
  static constexpr struct {
    int Control;
    // A pointer to a member: it names one string of AdvancedFigures without needing an object
    // until OnOpen applies it to the computed set.
    std::string AdvancedFigures::*Figure;
  } kFields[] = {
      {kCostControl, &AdvancedFigures::DesignCost},         {kCombatValueControl, &AdvancedFigures::CombatValue},
      {kDamagePerTonControl, &AdvancedFigures::DamagePerTon}, {kDamageIntegralControl, &AdvancedFigures::DamageIntegral},
      {kIntegralPerTonControl, &AdvancedFigures::IntegralPerTon}, {kMechRatingControl, &AdvancedFigures::MechRating},
  };
  // Taken once before the loop, so the six fields come from the same evaluation of the design.
  const AdvancedFigures figures = AdvancedFiguresOf(session_);
  for (const auto& field : kFields) SetText(field.Control, figures.*field.Figure);
}

// The id is not looked at because OK is the only button; the result 0 is not used by
// ShowAdvancedInformation.
void AdvancedBox::OnCommand(int) { EndDialog(0); }

// The value ids of this box lie between 101 and 107, below kFirstValueFieldId, so as static texts
// they get white and not red.
std::optional<ControlColors> AdvancedBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

void ShowAdvancedInformation(Desktop& desktop, WindowId owner, const MechEditSession& session,
                             const EditorSettings& settings) {
  AdvancedBox box(session, settings);
  desktop.RunModal(box, owner);
}

}  // namespace torva
