#pragma once
// A window or dialog described once, as data: its caption, client size and font, its menu bar and
// its controls (id, kind, text, place in dialog units, flags). The desktop builds the real thing
// from it at the font size asked for; the window class owns the controls' state (window.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace torva {

// Id of a control nobody addresses (labels).
inline constexpr int kNoControl = -1;
// The frame's scroll bars of a window whose template asks for them (range 0-100 until set).
inline constexpr int kFrameHScrollBar = -2;
inline constexpr int kFrameVScrollBar = -3;

enum class ControlKind {
  Button,       // push button; with ControlFlags::Default it is the one Enter presses
  CheckBox,     // two states; a click toggles it
  ThreeState,   // 0 empty, 1 crossed, 2 shaded; a click goes 0 -> 1 -> 2 -> 0
  Radio,        // a click checks it and unchecks the other radios of its group
  GroupBox,     // a frame around other controls; never takes input
  Label,        // static text
  Value,        // static text the program writes figures into
  Edit,         // single-line text box; ControlSpec::Limit caps its length
  List,         // list box; single selection unless ControlFlags::MultiSelect
  DropDown,     // drop-down list the user picks from (no typing)
  Spin,         // vertical scroll bar used as a pair of up/down arrows
  HScrollBar,   // horizontal scroll bar; the window moves the thumb itself
  VScrollBar,   // vertical scroll bar; the window moves the thumb itself
};

// True for the kinds a user can operate (the kinds that may not overlap on a layout).
bool IsInteractive(ControlKind kind);

enum class ControlFlags : std::uint32_t {
  None = 0,
  Default = 1u << 0,       // Button: the default push button
  Hidden = 1u << 1,        // starts hidden
  Disabled = 1u << 2,      // starts disabled
  AlignRight = 1u << 3,    // Label/Value text alignment
  AlignCenter = 1u << 4,
  MultiSelect = 1u << 5,   // List: a click toggles a line's selection
  Sorted = 1u << 6,        // List/DropDown: lines are kept sorted by their text
  FixedPitch = 1u << 7,    // this control uses the fixed-pitch face whatever the template's face
  TextLeft = 1u << 8,      // CheckBox/ThreeState/Radio: text on the left of the box
  NewGroup = 1u << 9,      // Radio: starts a new group (otherwise it joins the radios before it)
  NoTabStop = 1u << 10,    // Tab passes it by
  WordWrap = 1u << 11,     // Label: the text breaks into lines at blanks to fit the control's width
};

constexpr ControlFlags operator|(ControlFlags a, ControlFlags b) {
  return static_cast<ControlFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(ControlFlags set, ControlFlags flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// A place in dialog units: x in quarters, y in eighths of the font's average character cell.
// For a DropDown the height is that of the opened list, as dialog templates always gave it.
struct DialogBox {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

struct ControlSpec {
  int Id = kNoControl;
  ControlKind Kind = ControlKind::Label;
  std::string Text = {};
  DialogBox Box;
  ControlFlags Flags = ControlFlags::None;
  int Limit = 0;  // Edit: most characters it takes; 0 = no limit
  // List: where the columns of its lines start, in characters of the list's font (fixed pitch).
  std::vector<int> ColumnStarts = {};
  // Label: the id of the list whose column it heads (0: none) and which of its ColumnStarts.
  // The desktop places such a label over its column with the list font's own widths, so headings
  // stand over their columns at every font size; the label's x in Box is only a fallback.
  int HeadingOf = 0;
  int HeadingColumn = 0;
};

// A label heading column `column` (an index into the list's ColumnStarts) of list `listId`.
inline ControlSpec ColumnHeading(const char* text, int listId, int column, DialogBox box) {
  ControlSpec spec{kNoControl, ControlKind::Label, text, box};
  spec.HeadingOf = listId;
  spec.HeadingColumn = column;
  return spec;
}

struct MenuItemSpec {
  int Id = 0;          // 0 with empty text: a separator
  std::string Text = {};    // '&' marks the mnemonic
  bool Checked = false;
  bool Enabled = true;
  // Keys that give the command from anywhere in the window, "Ctrl+Z" style; the first is the one
  // the menu shows.
  std::vector<std::string> Shortcuts = {};
  bool Hidden = false;  // starts hidden (a line the window fills in, such as its open designs)
};

struct MenuSpec {
  std::string Text = {};    // "&File"
  std::vector<MenuItemSpec> Items = {};
  bool AtRightEnd = false;  // placed at the right end of the menu bar (Help)
  int Id = 0;               // not 0: a command on the bar itself, without a drop-down (no Items)
};

enum class FontFace {
  System,      // the desktop's own dialog font
  FixedPitch,  // "Courier New" (Liberation Mono, its metric twin, where it is missing)
};

enum class WindowFlags : std::uint32_t {
  None = 0,
  NoCloseBox = 1u << 0,     // the frame offers no close command
  MinimizeBox = 1u << 1,
  MaximizeBox = 1u << 2,
  Resizable = 1u << 3,
  // The client area is a drawing surface: the window paints it itself (OnPaint) on a white ground
  // and hears its size changes and released keys.
  Draws = 1u << 4,
  HorizontalScrollBar = 1u << 5,  // the frame's own scroll bars, addressed as kFrameHScrollBar
  VerticalScrollBar = 1u << 6,    // and kFrameVScrollBar
};

constexpr WindowFlags operator|(WindowFlags a, WindowFlags b) {
  return static_cast<WindowFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(WindowFlags set, WindowFlags flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

struct DialogTemplate {
  std::string Name = {};     // "EditBox", "LocationBox": how tests and messages name the window
  std::string Caption = {};
  int Width = 0;        // client area in dialog units; 0 with a menu: sized in pixels by the window
  int Height = 0;
  FontFace Face = FontFace::System;
  int FontPoints = 8;   // the size the template was drawn for; opening may ask for another
  WindowFlags Flags = WindowFlags::None;
  // The control Escape and the frame's close command press (0: they do nothing of their own).
  int CancelId = 0;
  // The command Enter gives a window that has no button to press (0: none), as Enter gave a
  // dialog its "OK" command.
  int EnterCommand = 0;
  std::vector<MenuSpec> Menus = {};  // a menu bar (main window, preview window)
  std::vector<ControlSpec> Controls = {};
  // Pairs of control ids the window never shows together (a "Rear firing?" box and a lots box in
  // the same place): they may overlap on the layout.
  std::vector<std::pair<int, int>> NeverShownTogether = {};

  // The control with this id, or nullptr.
  const ControlSpec* Find(int id) const;
  // The default push button's id, or 0.
  int DefaultButton() const;
};

}  // namespace torva
