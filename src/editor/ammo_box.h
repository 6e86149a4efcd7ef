#pragma once
// The ammunition type box ("AmmoBox"): which of the kinds of ammunition that feed a weapon, at the
// design's rules level, is added. With one kind there is nothing to ask and with none nothing to
// add: the box then ends before it is shown.

#include <string>

#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;
struct EquipmentTableEntry;

enum AmmoBoxControl : int {
  kAmmoList = 101,
  kAmmoOkButton = 102,
  kAmmoCancelButton = 103,
};

const DialogTemplate& AmmoBoxTemplate();

// "%-22s      %-4s": the lot's name and shots per ton.
std::string AmmoChoiceLine(int ammoRow);

class AmmoBox : public Window {
 public:
  AmmoBox(const EquipmentTableEntry& weapon, const MechEditSession& session, const EditorSettings& settings);

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnDoubleClick(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void EndWithSelection();

  const EquipmentTableEntry& weapon_;
  const MechEditSession& session_;
  const EditorSettings& settings_;
};

// The Id of the chosen AmmoTable row, or -1.
int ChooseAmmo(Desktop& desktop, WindowId owner, const EquipmentTableEntry& weapon, const MechEditSession& session,
               const EditorSettings& settings);

}  // namespace torva
