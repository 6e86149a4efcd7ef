#pragma once
// The "Advanced Information" box ("AdvancedBox"): the six figures of the ratios of a design,
// computed once when it opens; it changes nothing. The figures themselves are the model's
// (model/design_figures.h).

#include <optional>

#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;

// Control ids of the box: one value field per figure, and its button.
inline constexpr int kCostControl = 101;
inline constexpr int kDamagePerTonControl = 102;
inline constexpr int kDamageIntegralControl = 103;
inline constexpr int kIntegralPerTonControl = 104;
inline constexpr int kMechRatingControl = 105;
inline constexpr int kAdvancedOkButton = 106;
inline constexpr int kCombatValueControl = 107;

const DialogTemplate& AdvancedBoxTemplate();

class AdvancedBox : public Window {
 public:
  AdvancedBox(const MechEditSession& session, const EditorSettings& settings);

  void OnOpen() override;
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  const MechEditSession& session_;
  const EditorSettings& settings_;
};

// Runs the box modally over the owner (the edit window).
void ShowAdvancedInformation(Desktop& desktop, WindowId owner, const MechEditSession& session,
                             const EditorSettings& settings);

}  // namespace torva
