/*
 * Edits the session's equipment list in place while two list controls mirror it. A typical flow
 * turns the selected line into an IE position or a catalogue row, lets a placement dialog choose
 * the location, changes IE and the matching line, then calls Refresh and rewrites the totals.
 * Lines and positions differ once IE holds foreign entries, so EntryOfLine has to translate
 * between them. Adding, deleting or clearing can also resize the targeting computer, which is
 * settled before the final Refresh. OnOpen takes the snapshot that Cancel copies back and OK
 * discards.
 */
#include "editor/equipment_box.h"

#include <span>

#include "catalog/catalog.h"
#include "catalog/number_rules.h"
#include "editor/ammo_box.h"
#include "editor/control_colors.h"
#include "editor/criteria_box.h"
#include "editor/equipment_lines.h"
#include "editor/location_box.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/installed_item.h"
#include "model/installed_rows.h"
#include "model/mech_edit_session.h"
#include "model/placement_rules.h"
#include "platform/desktop.h"

namespace torva {
namespace {

using K = ControlKind;
using F = ControlFlags;

// A heading over column `column` of a list: a label as wide as its text in the fixed-pitch face.
ControlSpec Heading(const char* text, int list, int column, int x, int y) {
  int chars = 0;
  while (text[chars] != '\0') ++chars;
  // Four units a character plus two: "Heat" comes out 18 wide, so placed at 93 it ends at 111,
  // just before "Damage" at 112.
  return ColumnHeading(text, list, column, {x, y, 4 * chars + 2, 8});
}

// The column starts are copied into the spec, so the span need not outlive the call.
ControlSpec ListAt(int id, DialogBox box, std::span<const int> columns) {
  ControlSpec spec{id, K::List, "", box};
  spec.ColumnStarts.assign(columns.begin(), columns.end());
  return spec;
}

// All buttons share one row: 213 down and 14 high ends at 227, inside the dialog's height of 230.
ControlSpec ButtonAt(int id, const char* text, int x, int width, F flags = F::None) {
  return {id, K::Button, text, {x, 213, width, 14}, flags};
}

// Null when the id has no row in EquipmentTable. Callers must test for it; MoveInstalledEntry
// takes a null row to mean a lot of ammunition.
const EquipmentTableEntry* EquipmentRowOf(int id) {
  const int row = FindEquipment(id);
  return row < 0 ? nullptr : &EquipmentTable[static_cast<std::size_t>(row)];
}

}  // namespace

const DialogTemplate& EquipmentBoxTemplate() {
  // Built once, on the first call, so the returned reference stays good for later windows.
  static const DialogTemplate layout{
      .Name = "EquipmentBox",
      .Caption = "Equipment Selection and Placement",
      .Width = 365,
      .Height = 230,
      .Face = FontFace::FixedPitch,
      .FontPoints = 8,
      .Flags = WindowFlags::None,
      .CancelId = 0,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label, "Installed equipment", {2, 6, 84, 8}},
          Heading("Heat", kInstalledList, 0, 93, 6),
          Heading("Damage", kInstalledList, 1, 112, 6),
          Heading("Minimum", kInstalledList, 2, 140, 6),
          Heading("Short", kInstalledList, 3, 172, 6),
          Heading("Medium", kInstalledList, 4, 195, 6),
          Heading("Long", kInstalledList, 5, 223, 6),
          Heading("Tonnage", kInstalledList, 6, 245, 6),
          Heading("Crits", kInstalledList, 7, 276, 6),
          Heading("Ammo", kInstalledList, 8, 301, 6),
          Heading("Location", kInstalledList, 9, 321, 6),
          ListAt(kInstalledList, {7, 16, 352, 79}, kInstalledColumnStarts),
          {kNoControl, K::Label, "Totals", {10, 99, 26, 8}},
          {kHeatTotalField, K::Value, "", {67, 99, 24, 8}, F::AlignRight},
          {kDamageTotalField, K::Value, "", {106, 99, 30, 8}, F::AlignCenter},
          {kTonsTotalField, K::Value, "", {240, 99, 30, 8}, F::AlignCenter},
          {kCritsTotalField, K::Value, "", {276, 99, 20, 8}, F::AlignCenter},
          {kNoControl, K::Label, "Available equipment", {2, 109, 84, 8}},
          Heading("Heat", kAvailableList, 0, 93, 109),
          Heading("Damage", kAvailableList, 1, 112, 109),
          Heading("Minimum", kAvailableList, 2, 141, 109),
          Heading("Short", kAvailableList, 3, 173, 109),
          Heading("Medium", kAvailableList, 4, 195, 109),
          Heading("Long", kAvailableList, 5, 223, 109),
          Heading("Tonnage", kAvailableList, 6, 245, 109),
          Heading("Critical", kAvailableList, 7, 280, 109),
          Heading("Ammo", kAvailableList, 8, 314, 109),
          ListAt(kAvailableList, {8, 119, 352, 82}, kAvailableColumnStarts),
          // The buttons stand as close as their texts allow: at the smallest sizes the frames of
          // the buttons take more of a unit than the letters do.
          ButtonAt(kAddButton, "&Add", 2, 25, F::Default),
          ButtonAt(kDeleteButton, "&Delete", 28, 38),
          ButtonAt(kClearAllButton, "C&lear all equipment", 67, 93),
          ButtonAt(kAddAmmoButton, "Add A&mmo", 161, 47),
          ButtonAt(kPreviewButton, "&Preview", 209, 43),
          ButtonAt(kCriteriaButton, "Criteria", 253, 47),
          ButtonAt(kEquipmentOkButton, "&OK", 301, 22),
          ButtonAt(kEquipmentCancelButton, "&Cancel", 324, 38),
      }};
  return layout;
}

// The desktop, session and settings are kept by reference and must outlive the box. The lists are
// filled only in OnOpen.
EquipmentBox::EquipmentBox(Desktop& desktop, MechEditSession& session, const EditorSettings& settings,
                           EquipmentBoxHooks hooks)
    : Window(EquipmentBoxTemplate()),
      desktop_(desktop),
      session_(session),
      settings_(settings),
      hooks_(std::move(hooks)) {}

void EquipmentBox::OnOpen() {
  // Has to come before any flow can touch IE, since Cancel restores exactly this copy.
  session_.SavedIE = session_.IE;
  FillInstalledList();
  FillAvailableList(RowsForDesign(DesignFactsOf(session_)));
  // The lists now show the targeting computer at the size its weapons give.
  session_.LastTargetingComputerTons = TargetingComputerSize(session_);
  Evaluate(session_);
  ShowEquipmentTotals();
  Enable(kPreviewButton, static_cast<bool>(hooks_.Preview));
  SetFocus(kAvailableList);
}

void EquipmentBox::FillInstalledList() {
  ClearItems(kInstalledList);
  // IE is read up to its first null position. Foreign entries get no line, and EntryOfLine must
  // skip the same ones or the lines would point at the wrong items.
  for (int pos = 0; !session_.IE.IsNull(pos); ++pos) {
    const InstalledItem item = DescribeInstalled(session_, pos);
    if (item.Kind != InstalledKind::Foreign) AddItem(kInstalledList, InstalledLine(item));
  }
}

void EquipmentBox::FillAvailableList(const std::vector<int>& rows) {
  ClearItems(kAvailableList);
  // The table row travels as item data, because a line number says nothing about the row once the
  // list has been narrowed by criteria.
  for (int row : rows) AddItem(kAvailableList, AvailableLine(EquipmentTable[static_cast<std::size_t>(row)], session_), row);
}

void EquipmentBox::ShowEquipmentTotals() {
  const EquipmentTotalsText totals = EquipmentTotals(session_);
  SetText(kHeatTotalField, totals.Heat);
  SetText(kDamageTotalField, totals.Damage);
  SetText(kTonsTotalField, totals.Tons);
  SetText(kCritsTotalField, totals.Crits);
}

int EquipmentBox::EntryOfLine(int line) const {
  if (line < 0) return -1;
  int shown = 0;
  for (int pos = 0; !session_.IE.IsNull(pos); ++pos) {
    if (ClassifyId(session_.IE.GetETI(pos)) == IdKind::Foreign) continue;
    if (shown++ == line) return pos;
  }
  return -1;
}

// An entry just appended to IE gets the last line; the line is selected.
int EquipmentBox::AppendInstalledLine(int pos) {
  const int line = AddItem(kInstalledList, InstalledLine(DescribeInstalled(session_, pos)));
  return line;
}

// Changes the text only, so the other lines keep their numbers; line and pos must already belong
// together.
void EquipmentBox::ShowInstalledLine(int line, int pos) {
  SetItemText(kInstalledList, line, InstalledLine(DescribeInstalled(session_, pos)));
}

void EquipmentBox::Refresh() {
  // The design is brought up to date before the hook runs, so that the window behind shows current
  // figures. The dialog's own totals are left to the caller.
  RefreshDesign(session_, true);
  if (hooks_.DesignChanged) hooks_.DesignChanged();
}

void EquipmentBox::OnCommand(int id) {
  switch (id) {
    case kAddButton:
      AddCatalogueRow();
      return;
    case kDeleteButton:
      DeleteInstalledEntry();
      return;
    case kClearAllButton:
      ClearAllEquipment();
      return;
    case kAddAmmoButton:
      AddAmmunition();
      return;
    case kPreviewButton:
      // Calling an empty std::function would throw, so the hook is tested here as well as in
      // OnOpen.
      if (hooks_.Preview) hooks_.Preview(Id(), session_);
      return;
    case kCriteriaButton:
      ApplyCriteria();
      return;
    case kEquipmentOkButton:
      // The edits are already in IE; accepting them only means dropping the snapshot.
      session_.SavedIE.Reset();
      Refresh();
      EndDialog(1);
      return;
    case kEquipmentCancelButton:
      session_.IE = session_.SavedIE;
      Refresh();
      // The remembered size must follow the restored weapons, not the ones just discarded.
      session_.LastTargetingComputerTons = TargetingComputerSize(session_);
      EndDialog(0);
      return;
    default:
      return;
  }
}

void EquipmentBox::OnDoubleClick(int id) {
  if (id == kAvailableList) AddCatalogueRow();
  // No button starts a move; double-clicking an installed line is how the user gets to it.
  if (id == kInstalledList) MoveInstalledEntry(Selected(kInstalledList));
}

// One slot of the command console in the head, its others in the centre torso; jump boosters
// across both legs. Neither asks where.
bool EquipmentBox::PlaceAtOnce(int id, std::string_view location, int firstSlots) {
  // The slot count for the first location sits one byte up: 1 becomes 256 and 2 becomes 512, with
  // the low byte left zero.
  const int pos = session_.IE.Insert(id, location, firstSlots * 256);
  if (pos < 0) return false;
  Select(kInstalledList, AppendInstalledLine(pos));
  Refresh();
  ShowEquipmentTotals();
  return true;
}

// The rows placed without the location box; true when the row is one of them (placed or not).
bool EquipmentBox::AddedWithoutAsking(const EquipmentTableEntry& row) {
  const PlacementWithoutAsking placement = PlacedWithoutAsking(row, session_);
  if (!placement.Applies) return false;
  // An empty location means the row belongs to this group but nothing is placed. The result is
  // still true, which keeps the caller from opening the location box.
  if (!placement.Location.empty()) PlaceAtOnce(row.Id, placement.Location, placement.SlotsInFirst);
  return true;
}

void EquipmentBox::AddCatalogueRow() {
  const int line = Selected(kAvailableList);
  if (line < 0 || !session_.IE.LocationsAvailable()) return;
  const EquipmentTableEntry& row = EquipmentTable[static_cast<std::size_t>(ItemData(kAvailableList, line))];
  // The slots needed are read from the row as resolved for this design. A row needing 4 is turned
  // down with 3 left and goes on with exactly 4.
  if (session_.Totals.CritsLeft < LeadingNumber(ResolveForSession(row, session_).Crits.view())) return;
  if (AddedWithoutAsking(row)) return;
  if (row.Has(JumpJet) && !MayAddJumpJet(session_)) return;

  const int placed = ChooseLocation(desktop_, Id(), row.Id, PlacementMode::New, session_, settings_);
  if (placed < 0) return;
  // The location box leaves its choice in PickedLocationFull, and its result is handed on to
  // Insert unchanged.
  const int pos = session_.IE.Insert(row.Id, session_.PickedLocationFull.view(), placed);
  if (pos < 0) return;
  const int added = AppendInstalledLine(pos);
  // More than display: AddAmmunition finds its weapon through the selected line.
  Select(kInstalledList, added);

  // The computer is resized only after the weapon is in IE, so an overflow shows up late and the
  // addition has to be undone.
  if (!IsInnerSphere(session_) && row.Has(Energy | Ballistic) && UpdateTargetingComputer(true)) {
    RemoveItem(kInstalledList, added);
    // The weapon must be gone before the second update, which then sizes the computer without it.
    session_.IE.Delete(pos);
    UpdateTargetingComputer(true);
    MessageBoxRequest box;
    box.Owner = Id();
    box.Text = kTargetingComputerOverflowText;
    desktop_.ShowMessageBox(box);
  }
  Refresh();
  ShowEquipmentTotals();
  if (row.Has(Missile | Ballistic)) AddAmmunition();
}

void EquipmentBox::AddAmmunition() {
  const int pos = EntryOfLine(Selected(kInstalledList));
  if (pos < 0 || !session_.IE.LocationsAvailable()) return;
  const EquipmentTableEntry* weapon = EquipmentRowOf(session_.IE.GetETI(pos));
  // Ammunition lots have no table row, and an AmmoType of 0 marks equipment that takes none; both
  // end the flow here.
  if (weapon == nullptr || weapon->AmmoType == 0) return;
  const int lot = ChooseAmmo(desktop_, Id(), *weapon, session_, settings_);
  if (lot < 0) return;
  // For ammunition the result is a number of lots, not a split of slots, so 0 also means nothing
  // to do.
  const int lots = ChooseLocation(desktop_, Id(), lot, PlacementMode::New, session_, settings_);
  if (lots <= 0) return;
  // Each lot becomes its own entry and line: 3 lots give three of each. If an insert fails, the
  // lots already placed stay.
  for (int n = 0; n < lots; ++n) {
    const int at = session_.IE.Insert(lot, session_.PickedLocationFull.view());
    if (at < 0) break;
    AppendInstalledLine(at);
  }
  Refresh();
  ShowEquipmentTotals();
}

void EquipmentBox::DeleteInstalledEntry() {
  const int line = Selected(kInstalledList);
  const int pos = EntryOfLine(line);
  if (pos < 0) return;
  // Looked up before the delete, after which pos no longer stands for this item. The pointer leads
  // into the table, so it survives the delete.
  const EquipmentTableEntry* row = EquipmentRowOf(session_.IE.GetETI(pos));
  RemoveItem(kInstalledList, line);
  session_.IE.Delete(pos);
  if (!IsInnerSphere(session_) && row != nullptr && row->Has(Energy | Ballistic)) UpdateTargetingComputer(true);
  const int lines = ItemCount(kInstalledList);
  Select(kInstalledList, line < lines ? line : lines - 1);
  Refresh();
  ShowEquipmentTotals();
}

void EquipmentBox::MoveInstalledEntry(int line) {
  const int pos = EntryOfLine(line);
  if (pos < 0) return;
  // A copy, not a reference, because the entry is deleted below and may have to be put back.
  const EquipmentInLocation3 was = session_.IE.EIL[static_cast<std::size_t>(pos)];
  const EquipmentTableEntry* row = EquipmentRowOf(was.EquipmentTableIndex);
  if (row != nullptr && IsCommandConsole(*row)) return;
  // The location box preselects where the item is, without its rear mark.
  session_.PickedLocation = std::string(session_.IE.LocNoRear(pos)).c_str();
  // Position, location and rear mark must all be read before the delete.
  session_.RearFiringDefault = session_.IE.RearFiring(pos);
  // While the new place is chosen, the slots the item held count as free.
  session_.IE.Delete(pos);
  Refresh();
  const int placed = ChooseLocation(desktop_, Id(), was.EquipmentTableIndex, PlacementMode::Move, session_, settings_);
  if (placed < 0) {
    // Back at its old position with its old location, so the installed line, untouched so far, is
    // still right.
    session_.IE.InsertValueAt(pos, was.EquipmentTableIndex, was.Location);
    Refresh();
    return;
  }
  // One lot of ammunition moves, whatever number of lots the box was given.
  const int split = row != nullptr ? placed : 0;
  // Reusing the old position keeps the line in step with its entry, so rewriting its text is
  // enough.
  session_.IE.InsertAt(pos, was.EquipmentTableIndex, session_.PickedLocationFull.view(), split);
  Refresh();
  ShowInstalledLine(line, pos);
  ShowEquipmentTotals();
}

void EquipmentBox::ClearAllEquipment() {
  // SavedIE is not touched, so Cancel still brings the equipment back.
  session_.IE.Reset();
  ClearItems(kInstalledList);
  UpdateTargetingComputer(true);
  Refresh();
  ShowEquipmentTotals();
}

bool EquipmentBox::UpdateTargetingComputer(bool updateLists) {
  // The qualifier is needed: inside the class the plain name would find this member instead of the
  // model's function.
  const TargetingComputerUpdate update = torva::UpdateTargetingComputer(session_);
  if (!update.SizeChanged) return false;
  if (updateLists) {
    const EquipmentTableEntry& computer = TargetingComputerRow();
    // Criteria may have removed the computer from the available list; then there is no line to
    // rewrite.
    if (const int line = FindItem(kAvailableList, "Targeting Computer"); line >= 0)
      SetItemText(kAvailableList, line, AvailableLine(computer, session_));
    // Steps through the installed lines until EntryOfLine returns -1, rewriting those that show
    // the computer.
    for (int line = 0, pos = EntryOfLine(0); pos >= 0; pos = EntryOfLine(++line))
      if (session_.IE.GetETI(pos) == computer.Id) ShowInstalledLine(line, pos);
  }
  if (hooks_.DesignChanged) hooks_.DesignChanged();
  // Overflow is reported only when the size changed; an unchanged size has already returned false.
  return update.Overfull;
}

void EquipmentBox::ApplyCriteria() {
  const std::optional<EquipmentCriteria> criteria = ChooseCriteria(desktop_, Id(), settings_);
  if (!criteria) return;
  // Matching starts from the design's facts, not from the rows now listed, so a second set of
  // criteria replaces the first rather than narrowing it further.
  FillAvailableList(RowsMatching(*criteria, DesignFactsOf(session_)));
}

std::optional<ControlColors> EquipmentBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

int OpenEquipmentDialog(Desktop& desktop, WindowId owner, MechEditSession& session, const EditorSettings& settings,
                        EquipmentBoxHooks hooks) {
  // The box lives on the stack for the length of the modal run, whose result is the value given to
  // EndDialog.
  EquipmentBox box(desktop, session, settings, std::move(hooks));
  OpenOptions options;
  options.FontPoints = settings.EquipmentWindowSize();
  return desktop.RunModal(box, owner, options);
}

}  // namespace torva
