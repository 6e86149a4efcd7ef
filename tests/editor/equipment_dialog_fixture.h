#pragma once
// An equipment-dialog test: an edit window whose "&Equipment..." opens the dialog, and helpers to
// find lines by the name they start with.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "edit_window_fixture.h"
#include "editor/equipment_box.h"
#include "editor/location_box.h"

namespace torva::testing {

class EquipmentDialogTest : public EditWindowTest {
 protected:
  // Presses "&Equipment..." and runs `script` in the dialog, which must end it.
  void InDialog(EditSessionWindow& window, const std::function<void(Driver&)>& script) {
    desktop_.ExpectDialog("EquipmentBox", [&](Driver& box) { script(box); });
    Use(window).Press(kEquipmentButton);
  }

  // The location box: checks what it offers when asked, picks `choice` and presses OK.
  void ExpectLocation(std::string choice, std::vector<std::string> offered = {}) {
    desktop_.ExpectDialog("LocationBox", [choice, offered](Driver& box) {
      if (!offered.empty()) {
        EXPECT_EQ(box.Items(kLocationList), offered);
      }
      box.Select(kLocationList, choice);
      box.Press(kLocationOkButton);
    });
  }
  void ExpectLocationCancelled() {
    desktop_.ExpectDialog("LocationBox", [](Driver& box) { box.Press(kLocationCancelButton); });
  }

  // The first line of the list whose name column (the first 22 characters) holds exactly `name`.
  static int LineNamed(const Driver& box, int list, std::string_view name) {
    const std::vector<std::string> lines = box.Items(list);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string_view column = std::string_view(lines[i]).substr(0, 22);
      while (!column.empty() && column.back() == ' ') column.remove_suffix(1);
      if (column == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no line " << name;
    return -1;
  }

  // Selects the available row of that name and presses "&Add".
  static void Add(Driver& box, std::string_view name) {
    box.Select(kAvailableList, LineNamed(box, kAvailableList, name));
    box.Press(kAddButton);
  }

  // The ids of IE in order.
  static std::vector<int> Ids(const MechEditSession& s) {
    std::vector<int> ids;
    for (int pos = 0; !s.IE.IsNull(pos); ++pos) ids.push_back(s.IE.GetETI(pos));
    return ids;
  }
  static std::vector<std::string> Places(const MechEditSession& s) {
    std::vector<std::string> places;
    for (int pos = 0; !s.IE.IsNull(pos); ++pos) places.emplace_back(s.IE.GetLocation(pos));
    return places;
  }

  // An Inner Sphere design of 50 tons, walking 4, as a test starts from.
  static void InnerSphere50(MechEditSession& s) {
    s.MechType = InnerSphereMech;
    s.MechTonnage = 50;
    s.WalkingMP = 4;
  }
};

// Catalogue ids the dialog tests install.
inline constexpr int kISLRM20 = 22;
inline constexpr int kISLRM20Ammo = 130;
inline constexpr int kISAC2 = 11;
inline constexpr int kISAC2Ammo = 118;
inline constexpr int kISAC20 = 14;
inline constexpr int kISLargeLaser = 3;
inline constexpr int kClanERMediumLaser = 58;
inline constexpr int kClanGauss = 66;
inline constexpr int kClanTargetingComputer = 116;
inline constexpr int kForeignId = 999;

}  // namespace torva::testing
