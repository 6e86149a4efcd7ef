#pragma once
// The equipment dialog ("EquipmentBox"): the design's installed equipment above, the catalogue
// rows it may use below, and the flows that add, delete, move and arm them, each applied to the
// session's IE at once and shown by the edit window behind the dialog. A snapshot taken when the
// dialog opens lets Cancel put the list back. Where items go is the placement dialogs' business
// (location_box.h, ammo_box.h, split_box.h); narrowing the catalogue list is criteria_box.h's.

#include <functional>
#include <vector>

#include "platform/window.h"

namespace torva {

class Desktop;
struct EditorSettings;
struct EquipmentTableEntry;
struct MechEditSession;

enum EquipmentBoxControl : int {
  kInstalledList = 101,
  kAvailableList = 102,
  kAddButton = 103,
  kDeleteButton = 104,
  kEquipmentOkButton = 105,
  kEquipmentCancelButton = 106,
  kClearAllButton = 107,
  kAddAmmoButton = 108,
  kPreviewButton = 109,
  kCriteriaButton = 110,
  kHeatTotalField = 201,
  kDamageTotalField = 202,
  kTonsTotalField = 203,
  kCritsTotalField = 204,
};

// The layout, drawn for 8 points; every EquipmentWindowSize builds it at its own font size.
const DialogTemplate& EquipmentBoxTemplate();

inline constexpr const char* kTargetingComputerOverflowText =
    "The energy or ballistic weapon you added increased the critical locations used by your targeting "
    "computer and this increase would have overflowed the available critical locations where your "
    "targeting computer resides.  The weapon was NOT added. ";

// What the dialog asks of the program around it.
struct EquipmentBoxHooks {
  // The design changed: the edit window behind shows it.
  std::function<void()> DesignChanged = {};
  // "&Preview": the print preview of the design, owned by the dialog. Empty while there is none;
  // the button is then disabled.
  std::function<void(WindowId owner, MechEditSession& session)> Preview = {};
};

class EquipmentBox : public Window {
 public:
  EquipmentBox(Desktop& desktop, MechEditSession& session, const EditorSettings& settings,
               EquipmentBoxHooks hooks = {});

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnDoubleClick(int id) override;
  void OnEscape() override {}  // Escape does nothing here
  // The frame's close box is the dialog's "&Cancel": a close box that did nothing left the user
  // no way out but the buttons.
  void OnCloseRequest() override { OnCommand(kEquipmentCancelButton); }
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

  // The flows, as the buttons start them.
  void AddCatalogueRow();
  void AddAmmunition();
  void DeleteInstalledEntry();
  void MoveInstalledEntry(int line);
  void ClearAllEquipment();
  void ApplyCriteria();

  // Keeps the targeting computer's size in step with the weapons; when it changed and
  // `updateLists`, its lines in both lists show the new size. True when some location now holds
  // more slots than it has.
  bool UpdateTargetingComputer(bool updateLists);

  // The IE position of the entry an installed line shows (foreign entries have no line), or -1.
  int EntryOfLine(int line) const;

 private:
  void FillInstalledList();
  void FillAvailableList(const std::vector<int>& rows);
  void ShowEquipmentTotals();
  int AppendInstalledLine(int pos);
  void ShowInstalledLine(int line, int pos);
  void Refresh();
  bool AddedWithoutAsking(const EquipmentTableEntry& row);
  bool PlaceAtOnce(int id, std::string_view location, int firstSlots);

  Desktop& desktop_;
  MechEditSession& session_;
  const EditorSettings& settings_;
  EquipmentBoxHooks hooks_;
};

// Runs the dialog modally over the owner (the edit window) from the template at the
// EquipmentWindowSize; 1 after OK, 0 after Cancel.
int OpenEquipmentDialog(Desktop& desktop, WindowId owner, MechEditSession& session,
                        const EditorSettings& settings, EquipmentBoxHooks hooks = {});

}  // namespace torva
