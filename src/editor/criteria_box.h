#pragma once
// The criteria box ("CriteriaBox"): four criteria for the available-equipment list, each a value
// and a three-state box for its relation (empty less than, crossed equal to, shaded greater
// than). It opens empty every time; nothing of it is remembered.

#include <optional>

#include "editor/equipment_criteria.h"
#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;

enum CriteriaBoxControl : int {
  kTonnageRelationBox = 101,
  kTonnageValueBox = 102,
  kHelpMeButton = 103,
  kCriteriaOkButton = 104,
  kCriteriaCancelButton = 105,
  kSlotsRelationBox = 106,
  kSlotsValueBox = 107,
  kCriteriaResetButton = 108,
  kHeatRelationBox = 109,
  kHeatValueBox = 110,
  kDamageRelationBox = 111,
  kDamageValueBox = 112,
};

const DialogTemplate& CriteriaBoxTemplate();

inline constexpr const char* kHelpNotImplementedText = "Help not implemented at this time.";

class CriteriaBox : public Window {
 public:
  CriteriaBox(Desktop& desktop, const EditorSettings& settings);

  void OnCommand(int id) override;
  void OnEscape() override {}        // Escape does nothing
  void OnCloseRequest() override {}  // nor does the system menu's Close
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

  const EquipmentCriteria& Criteria() const { return criteria_; }

 private:
  Desktop& desktop_;
  const EditorSettings& settings_;
  EquipmentCriteria criteria_;
};

// Runs the box over the owner (the equipment dialog): the criteria after OK or Reset (Reset gives
// none switched on), nothing after Cancel.
std::optional<EquipmentCriteria> ChooseCriteria(Desktop& desktop, WindowId owner, const EditorSettings& settings);

}  // namespace torva
