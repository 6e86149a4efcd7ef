#pragma once
// The state of one control as its window owns it: text, lines with their item data, selection,
// check state, visibility, enabled, scroll range and position. The desktop shows it; it never
// keeps a copy of its own that could disagree.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace torva {

struct ListItem {
  std::string Text = {};
  std::int64_t Data = 0;  // what the line stands for (a catalogue row, a record index)
};

struct ControlState {
  int Id = kNoControl;
  ControlKind Kind = ControlKind::Label;
  ControlFlags Flags = ControlFlags::None;
  std::string Text = {};               // caption of buttons and labels, contents of edit boxes
  int Limit = 0;                  // Edit: most characters; 0 = no limit
  std::vector<ListItem> Items = {};    // List, DropDown
  std::vector<int> Selection = {};     // selected lines, ascending; at most one unless MultiSelect
  int Check = 0;                  // CheckBox/Radio 0 or 1; ThreeState 0, 1 or 2
  bool Visible = true;
  bool Enabled = true;
  int ScrollMin = 0;              // scroll bars
  int ScrollMax = 100;
  int ScrollPos = 0;
  std::uint64_t Revision = 0;     // grows with every change, so a desktop shows only what changed
};

// What the user did to a scroll bar or spin. "Up" is up for a vertical bar, left for a
// horizontal one. For a spin only LineUp and LineDown ever arrive.
enum class ScrollAction {
  LineUp,
  LineDown,
  PageUp,
  PageDown,
  ThumbPosition,  // the thumb was released at a position
  ThumbTrack,     // the thumb is being dragged
  Top,
  Bottom,
  EndScroll,
};

struct Rgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Which kind of thing asks for its colours (the dialog itself, or a control of a kind).
enum class ColorTarget { Dialog, Button, Static, Edit, List, ScrollBar, MessageBox };

ColorTarget ColorTargetOf(ControlKind kind);

struct ControlColors {
  Rgb Text;
  Rgb Background;
  friend bool operator==(const ControlColors&, const ControlColors&) = default;
};

}  // namespace torva
