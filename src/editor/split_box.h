#pragma once
// The split box ("SplitBox"): a large weapon placed across two adjacent locations, and how many
// of its slots go into each, moved one at a time with the arrows of a small scroll bar. There is
// no Cancel: the box always answers with the slots of the first location.

#include <string>
#include <string_view>

#include "model/placement_rules.h"
#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;

enum SplitBoxControl : int {
  kSplitWeaponName = 101,
  kSplitTotal = 102,
  kSplitFirstCode = 103,
  kSplitSecondCode = 104,
  kSplitOkButton = 105,
  kSplitFirstSlots = 106,
  kSplitSecondSlots = 107,
  kSplitArrows = 108,
};

const DialogTemplate& SplitBoxTemplate();

class SplitBox : public Window {
 public:
  // `split` is a split location name such as "RA/RT".
  SplitBox(const MechEditSession& session, const EditorSettings& settings, std::string_view split,
           std::string_view weaponName, int weaponSlots);

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnScroll(int id, ScrollAction action, int position) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void ShowShares();

  const EditorSettings& settings_;
  std::string first_, second_, name_;
  int slots_;
  int freeFirst_, freeSecond_;
  SplitShares shares_;
};

// Runs the box over the owner (the location box); the slots chosen for the first location.
int ChooseSplit(Desktop& desktop, WindowId owner, const MechEditSession& session, const EditorSettings& settings,
                std::string_view split, std::string_view weaponName, int weaponSlots);

}  // namespace torva
