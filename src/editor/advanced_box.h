#pragma once
// The "Advanced Information" box ("AdvancedBox"): the six figures of the ratios of a design,
// computed once when it opens; it changes nothing. The figures themselves are the model's
// (model/advanced_ratios.h).

#include <optional>

#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;

inline constexpr int kAdvancedOkButton = 106;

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
