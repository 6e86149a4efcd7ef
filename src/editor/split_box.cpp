/*
 * Lets the user divide the critical slots of one weapon between two body locations. The
 * constructor reads the free slots of both locations once and takes a starting split from them.
 * Arrow clicks then replace shares_ with the result of a placement rule, and ShowShares redraws
 * both counts and the thumb from it, so shares_ is the one state behind the display. OK ends the
 * box with the first location's count, which ChooseSplit hands back to its caller.
 */
#include "editor/split_box.h"

#include "editor/control_colors.h"
#include "editor/session_windows.h"
#include "model/format_text.h"
#include "model/locations.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"

namespace torva {

const DialogTemplate& SplitBoxTemplate() {
  using K = ControlKind;
  using F = ControlFlags;
  static const DialogTemplate layout{
      .Name = "SplitBox",
      .Caption = "Split Locations Crit Allocation",
      .Width = 200,
      .Height = 107,
      .Face = FontFace::System,
      .FontPoints = 8,
      // No Cancel: Escape and the frame do nothing; the box ends with its OK.
      .Flags = WindowFlags::NoCloseBox,
      .CancelId = 0,
      .Menus = {},
      .Controls = {
          {kNoControl, K::Label,
           "You have chosen to split a large weapon between two adjacent body locations.  You must now "
           "choose how many of the criticals for the weapon will go in each of the two locations.",
           {5, 4, 190, 37}, F::WordWrap},
          {kSplitWeaponName, K::Label, "", {5, 45, 110, 8}},
          {kSplitTotal, K::Label, "", {120, 45, 76, 8}},
          {kSplitFirstCode, K::Label, "", {14, 59, 24, 8}, F::AlignCenter},
          {kSplitSecondCode, K::Label, "", {162, 59, 24, 8}, F::AlignCenter},
          {kSplitFirstSlots, K::Label, "", {14, 71, 24, 8}, F::AlignCenter},
          {kSplitArrows, K::HScrollBar, "", {44, 70, 112, 10}},
          {kSplitSecondSlots, K::Label, "", {162, 71, 24, 8}, F::AlignCenter},
          {kSplitOkButton, K::Button, "&OK", {80, 87, 40, 14}, F::Default},
      }};
  return layout;
}

// The initialisers build on each other: the free counts need the location names, and the starting
// split needs freeFirst_. They run in the order the members are declared in the class, so that
// order must stay. The settings are kept by reference and must outlive the box.
SplitBox::SplitBox(const MechEditSession& session, const EditorSettings& settings, std::string_view split,
                   std::string_view weaponName, int weaponSlots)
    : Window(SplitBoxTemplate()),
      settings_(settings),
      first_(SplitFirstName(split)),
      second_(SplitSecondName(split)),
      name_(weaponName),
      slots_(weaponSlots),
      freeFirst_(session.FreeCrits.FreeIn(first_)),
      freeSecond_(session.FreeCrits.FreeIn(second_)),
      shares_(StartingSplit(freeFirst_, weaponSlots)) {}

void SplitBox::OnOpen() {
  SetText(kSplitWeaponName, name_);
  SetText(kSplitTotal, FormatText("Total criticals: %d", slots_));
  SetText(kSplitFirstCode, first_);
  SetText(kSplitSecondCode, second_);
  // The scroll position counts the slots of the second location. With 10 slots split 7 and 3, the
  // range is 0 to 10 and the thumb stands at 3. The max keeps a negative count from turning the
  // range round.
  SetScrollRange(kSplitArrows, 0, std::max(0, slots_));
  ShowShares();
  SetFocus(kSplitArrows);
}

void SplitBox::ShowShares() {
  SetText(kSplitFirstSlots, FormatText("%d", shares_.First));
  SetText(kSplitSecondSlots, FormatText("%d", shares_.Second));
  // The thumb stands where the split is: further right, more slots in the second location.
  SetScrollPos(kSplitArrows, shares_.Second);
}

// Only the two line actions move a slot. Any other action on the bar leaves shares_ alone, and the
// redraw puts the thumb back where the split is.
void SplitBox::OnScroll(int id, ScrollAction action, int) {
  if (id != kSplitArrows) return;
  // Each move is given the free slots of the location that receives the slot, not of the one that
  // gives it up.
  if (action == ScrollAction::LineDown) shares_ = MoveSlotToSecond(shares_, freeSecond_);
  else if (action == ScrollAction::LineUp) shares_ = MoveSlotToFirst(shares_, freeFirst_);
  ShowShares();
}

void SplitBox::OnCommand(int id) {
  if (id == kSplitOkButton) EndDialog(shares_.First);
}

std::optional<ControlColors> SplitBox::ColorsFor(ColorTarget target, int id) const {
  return ColorsForScheme(settings_.ColorScheme(), target, id);
}

int ChooseSplit(Desktop& desktop, WindowId owner, const MechEditSession& session, const EditorSettings& settings,
                std::string_view split, std::string_view weaponName, int weaponSlots) {
  SplitBox box(session, settings, split, weaponName, weaponSlots);
  return desktop.RunModal(box, owner);
}

}  // namespace torva
