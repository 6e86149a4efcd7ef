#pragma once
// The location box ("LocationBox"): where a new or moved item goes. It offers the locations the
// placement rules allow (placement_rules.h), lets a weapon in a torso or leg fire to the rear,
// asks for the number of lots of ammunition, and hands a split location to the split box. What
// the user chose is left in the session's PickedLocation and PickedLocationFull.

#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct MechEditSession;
struct EquipmentTableEntry;
struct AmmoTableEntry;

enum LocationBoxControl : int {
  kRearFiringBox = 101,
  kLocationList = 102,
  kLocationOkButton = 103,
  kLocationCancelButton = 104,
  kItemNameLabel = 105,
  kLotsBox = 106,
  kLotsLabel = 107,
};

// What ChooseLocation is asked for: a new item, or one being moved (whose old location, in
// PickedLocation, is preselected and whose rear mark is RearFiringDefault).
enum class PlacementMode { New = 0, Move = 1 };

// Nothing was chosen (Cancel, or no location has room).
inline constexpr int kNoLocation = -1;

const DialogTemplate& LocationBoxTemplate();

inline constexpr const char* kTooMuchAmmoCaption = "Too much ammo specified";

class LocationBox : public Window {
 public:
  LocationBox(Desktop& desktop, MechEditSession& session, const EditorSettings& settings, int id,
              PlacementMode mode);

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnSelectionChanged(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void ShowRearFiring(bool checked);
  void Choose();

  Desktop& desktop_;
  MechEditSession& session_;
  const EditorSettings& settings_;
  int id_;
  PlacementMode mode_;
  const EquipmentTableEntry* equipment_ = nullptr;
  const AmmoTableEntry* ammo_ = nullptr;
};

// Runs the box over the owner. For equipment: 0 for one location, k * 256 for a split with k slots
// in the first-named location, kNoLocation for nothing. For ammunition: the number of lots (0 adds
// none), or kNoLocation.
int ChooseLocation(Desktop& desktop, WindowId owner, int id, PlacementMode mode, MechEditSession& session,
                   const EditorSettings& settings);

}  // namespace torva
