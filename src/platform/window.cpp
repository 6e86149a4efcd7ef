/*
 * Holds the state of a window's controls, menu items, caption, focus and placement as plain data
 * built from a layout template. Control operations look their id up through Need, which reports an
 * unknown id and returns null, so that a setter then does nothing and a getter gives an empty
 * value. A setter brings its input into range, stores it and calls Touch, which raises the
 * revision and tells the attached host. Many setters return before Touch when nothing would
 * change. With no host attached the data still changes, but nobody is told.
 */
#include "platform/window.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "platform/window_host.h"
#include "platform/window_input.h"

namespace torva {
namespace {

// Maps only a to z, so the result does not depend on the locale; bytes outside ASCII pass
// unchanged and match only themselves.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Sorted lists order their lines as the window system did: letters without case.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts put bytes above 127 after the ASCII ones; where char is signed they would
    // otherwise compare as negative and come first.
    return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
  });
}

// The length test must come first, because the loop indexes text by positions of prefix. An empty
// prefix matches every text.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(text[i]) != UpperAscii(prefix[i])) return false;
  }
  return true;
}

// Adding, clearing and selecting lines test this first, so on other kinds of control they leave
// Items and Selection alone.
bool IsList(const ControlState& c) {
  return c.Kind == ControlKind::List || c.Kind == ControlKind::DropDown;
}

bool IsMulti(const ControlState& c) {
  return c.Kind == ControlKind::List && HasFlag(c.Flags, ControlFlags::MultiSelect);
}

// Also turns away -1, which FindItem and Selected give for "no line", so their results can be
// passed straight to the item methods.
bool ValidLine(const ControlState& c, int index) {
  return index >= 0 && index < static_cast<int>(c.Items.size());
}

}  // namespace

// Only a pointer to the template is kept, not a copy, so the template must outlive the window; the
// static local in the header's example does.
Window::Window(const DialogTemplate& layout) : layout_(&layout), caption_(layout.Caption) {
  controls_.reserve(layout.Controls.size());
  for (const ControlSpec& spec : layout.Controls) {
    ControlState state;
    state.Id = spec.Id;
    state.Kind = spec.Kind;
    state.Flags = spec.Flags;
    state.Text = spec.Text;
    state.Limit = spec.Limit;
    state.Visible = !HasFlag(spec.Flags, ControlFlags::Hidden);
    state.Enabled = !HasFlag(spec.Flags, ControlFlags::Disabled);
    state.Revision = revision_;
    controls_.push_back(std::move(state));
  }
  // The frame's own scroll bars become controls with reserved ids, placed after those of the
  // template, so SetScrollRange, SetScrollPos and ScrollPos work on them as on any other bar.
  for (const auto& [flag, id, kind] :
       {std::tuple{WindowFlags::HorizontalScrollBar, kFrameHScrollBar, ControlKind::HScrollBar},
        std::tuple{WindowFlags::VerticalScrollBar, kFrameVScrollBar, ControlKind::VScrollBar}}) {
    if (!HasFlag(layout.Flags, flag)) continue;
    ControlState bar;
    bar.Id = id;
    bar.Kind = kind;
    bar.Revision = revision_;
    controls_.push_back(std::move(bar));
  }
  for (const MenuSpec& menu : layout.Menus) {
    // An entry with id 0 gets no state and cannot be looked up later. A menu's heading with an id
    // is kept in the same list as its items and starts unchecked, enabled and visible.
    if (menu.Id != 0) menu_.push_back({menu.Id, false, true, true, menu.Text});
    for (const MenuItemSpec& item : menu.Items) {
      if (item.Id != 0) menu_.push_back({item.Id, item.Checked, item.Enabled, !item.Hidden, item.Text});
    }
  }
}

// By now the derived class's part is already gone, so the host receives a plain Window here and
// must not count on overridden event handlers.
Window::~Window() {
  if (host_ != nullptr) host_->Detach(*this);
}

// One handler serves all windows. As a local static it is built on first use, so it can be set
// from another file's static initialisation whatever the order.
Window::UnknownControlHandler& UnknownControls() {
  static Window::UnknownControlHandler handler;
  return handler;
}

void Window::SetUnknownControlHandler(UnknownControlHandler handler) { UnknownControls() = std::move(handler); }

// Without a handler (the real desktops) a debug build stops at the fault, naming it; a release
// build goes on as the window system did.
static void StopAtUnknownControl([[maybe_unused]] const Window& window, [[maybe_unused]] int id,
                                 [[maybe_unused]] const char* operation) {
#ifndef NDEBUG
  std::fprintf(stderr, "torva: %s on control %d, which window \"%s\" does not have\n", operation, id,
               window.Template().Name.c_str());
  std::abort();
#endif
}

ControlState* Window::Need(int id, const char* operation) {
  return const_cast<ControlState*>(std::as_const(*this).Need(id, operation));
}

// A handler that returns lets the program go on: the caller gets null and must check it, as each
// control operation here does.
const ControlState* Window::Need(int id, const char* operation) const {
  const ControlState* c = FindConst(id);
  if (c != nullptr) return c;
  if (UnknownControls()) UnknownControls()(*this, id, operation);
  else StopAtUnknownControl(*this, id, operation);
  return c;
}

ControlState* Window::Find(int id) {
  return const_cast<ControlState*>(FindConst(id));
}

// With duplicate ids the first control in template order wins. Controls with kNoControl are never
// found, so any number of labels can share it. No method here adds to controls_ after the
// constructor, so the returned pointer stays valid while the window lives.
const ControlState* Window::FindConst(int id) const {
  if (id == kNoControl) return nullptr;
  for (const ControlState& control : controls_) {
    if (control.Id == id) return &control;
  }
  return nullptr;
}

MenuItemState* Window::FindMenuItem(int id) {
  return const_cast<MenuItemState*>(std::as_const(*this).FindMenuItem(id));
}

const MenuItemState* Window::FindMenuItem(int id) const {
  for (const MenuItemState& item : menu_) {
    if (item.Id == id) return &item;
  }
  return nullptr;
}

// What ControlState says of a list's selection: lines that exist, ascending, and at most one
// unless the list selects many. Every change of a selection here keeps it.
[[maybe_unused]] static bool SelectionIsSound(const ControlState& c) {
  // Sorted and without equal neighbours together mean strictly ascending, which the binary
  // searches in SetItemSelected and IsItemSelected depend on.
  if (!std::is_sorted(c.Selection.begin(), c.Selection.end())) return false;
  if (std::adjacent_find(c.Selection.begin(), c.Selection.end()) != c.Selection.end()) return false;
  if (c.Selection.size() > 1 && !HasFlag(c.Flags, ControlFlags::MultiSelect)) return false;
  return std::all_of(c.Selection.begin(), c.Selection.end(),
                     [&](int line) { return line >= 0 && line < static_cast<int>(c.Items.size()); });
}

// Both numbers are raised before the host is called, so a host that compares revisions inside
// StateChanged already sees the change. If the window stands at 7, a change to one control makes 8
// the revision of both, while the other controls keep their older numbers. A null control marks a
// change of the window itself.
void Window::Touch(ControlState* control) {
  assert((control == nullptr || SelectionIsSound(*control)) && "a list's selection names lines it does not hold");
  ++revision_;
  if (control != nullptr) control->Revision = revision_;
  if (host_ != nullptr) host_->StateChanged(*this);
}

void Window::Touch() { Touch(nullptr); }

bool Window::HasControl(int id) const { return FindConst(id) != nullptr; }

const ControlState* Window::Control(int id) const { return FindConst(id); }

void Window::SetText(int id, std::string text) {
  ControlState* c = Need(id, "SetText");
  if (c == nullptr) return;
  // A limit of 0 means none, and the length is counted in bytes. The cut comes before the
  // comparison: with a limit of 3 and "abc" stored, setting "abcd" changes nothing and the host is
  // not told.
  if (c->Kind == ControlKind::Edit && c->Limit > 0 && static_cast<int>(text.size()) > c->Limit) {
    text.resize(static_cast<std::size_t>(c->Limit));
  }
  if (c->Text == text) return;
  c->Text = std::move(text);
  Touch(c);
}

std::string Window::Text(int id) const {
  const ControlState* c = Need(id, "Text");
  if (c == nullptr) return {};
  // A drop-down list's text is that of its selected line, as reading it always gave.
  if (c->Kind == ControlKind::DropDown) {
    // Indexing without a check relies on the rule that a selection names only lines that exist.
    return c->Selection.empty() ? std::string() : c->Items[static_cast<std::size_t>(c->Selection[0])].Text;
  }
  return c->Text;
}

void Window::SetLimit(int id, int chars) {
  ControlState* c = Need(id, "SetLimit");
  if (c == nullptr) return;
  // A negative limit becomes 0, which lifts the limit. Text already stored is cut at once, so it
  // never stays longer than a new limit.
  c->Limit = std::max(0, chars);
  if (c->Limit > 0 && static_cast<int>(c->Text.size()) > c->Limit) {
    c->Text.resize(static_cast<std::size_t>(c->Limit));
  }
  Touch(c);
}

void Window::ClearItems(int id) {
  ControlState* c = Need(id, "ClearItems");
  if (c == nullptr || !IsList(*c)) return;
  c->Items.clear();
  // The selection has to go together with the lines, or it would name lines that no longer exist
  // and the assertion in Touch would fail.
  c->Selection.clear();
  Touch(c);
}

int Window::AddItem(int id, std::string text, std::int64_t data) {
  ControlState* c = Need(id, "AddItem");
  if (c == nullptr || !IsList(*c)) return -1;
  int index = static_cast<int>(c->Items.size());
  if (HasFlag(c->Flags, ControlFlags::Sorted)) {
    // upper_bound puts a new line after those equal to it, so equal texts keep the order they were
    // added in: "b" added to A, B, C goes to index 2. The search needs the lines already in order,
    // and InsertItem and SetItemText do not sort.
    auto at = std::upper_bound(c->Items.begin(), c->Items.end(), text,
                               [](const std::string& t, const ListItem& item) {
                                 return LessIgnoringCase(t, item.Text);
                               });
    index = static_cast<int>(at - c->Items.begin());
  }
  InsertItem(id, index, std::move(text), data);
  return index;
}

void Window::InsertItem(int id, int index, std::string text, std::int64_t data) {
  ControlState* c = Need(id, "InsertItem");
  if (c == nullptr || !IsList(*c)) return;
  index = std::clamp(index, 0, static_cast<int>(c->Items.size()));
  c->Items.insert(c->Items.begin() + index, ListItem{std::move(text), data});
  for (int& selected : c->Selection) {
    if (selected >= index) ++selected;
  }
  Touch(c);
}

void Window::RemoveItem(int id, int index) {
  ControlState* c = Need(id, "RemoveItem");
  if (c == nullptr || !ValidLine(*c, index)) return;
  c->Items.erase(c->Items.begin() + index);
  std::erase(c->Selection, index);
  for (int& selected : c->Selection) {
    if (selected > index) --selected;
  }
  Touch(c);
}

void Window::SetItemText(int id, int index, std::string text) {
  ControlState* c = Need(id, "SetItemText");
  if (c == nullptr || !ValidLine(*c, index)) return;
  c->Items[static_cast<std::size_t>(index)].Text = std::move(text);
  Touch(c);
}

void Window::SetItemData(int id, int index, std::int64_t data) {
  ControlState* c = Need(id, "SetItemData");
  if (c == nullptr || !ValidLine(*c, index)) return;
  c->Items[static_cast<std::size_t>(index)].Data = data;
  Touch(c);
}

int Window::ItemCount(int id) const {
  const ControlState* c = Need(id, "ItemCount");
  return c == nullptr ? 0 : static_cast<int>(c->Items.size());
}

std::string Window::ItemText(int id, int index) const {
  const ControlState* c = Need(id, "ItemText");
  if (c == nullptr || !ValidLine(*c, index)) return {};
  return c->Items[static_cast<std::size_t>(index)].Text;
}

std::int64_t Window::ItemData(int id, int index) const {
  const ControlState* c = Need(id, "ItemData");
  if (c == nullptr || !ValidLine(*c, index)) return 0;
  return c->Items[static_cast<std::size_t>(index)].Data;
}

int Window::FindItem(int id, std::string_view prefix) const {
  const ControlState* c = Need(id, "FindItem");
  if (c == nullptr) return -1;
  for (std::size_t i = 0; i < c->Items.size(); ++i) {
    if (StartsWithIgnoringCase(c->Items[i].Text, prefix)) return static_cast<int>(i);
  }
  return -1;
}

void Window::Select(int id, int index) {
  ControlState* c = Need(id, "Select");
  if (c == nullptr || !IsList(*c)) return;
  // An index outside the list leaves this empty, which is how -1 clears the selection. On a
  // multiple-selection list the new vector replaces all earlier picks.
  std::vector<int> selection;
  if (ValidLine(*c, index)) selection.push_back(index);
  if (c->Selection == selection) return;
  c->Selection = std::move(selection);
  Touch(c);
}

int Window::Selected(int id) const {
  const ControlState* c = Need(id, "Selected");
  if (c == nullptr || c->Selection.empty()) return -1;
  return c->Selection.front();
}

void Window::SetItemSelected(int id, int index, bool selected) {
  ControlState* c = Need(id, "SetItemSelected");
  if (c == nullptr || !ValidLine(*c, index)) return;
  // In a single-selection list, deselecting a line that is not the selected one does nothing, so
  // the real selection survives.
  if (!IsMulti(*c)) {
    if (selected) Select(id, index);
    else if (Selected(id) == index) Select(id, -1);
    return;
  }
  // The search gives both the answer whether the line is selected and the place that keeps the
  // order: with 1 and 4 selected, adding 2 inserts before the 4 and gives 1, 2, 4.
  auto at = std::lower_bound(c->Selection.begin(), c->Selection.end(), index);
  const bool present = at != c->Selection.end() && *at == index;
  if (present == selected) return;
  if (selected) c->Selection.insert(at, index);
  else c->Selection.erase(at);
  Touch(c);
}

bool Window::IsItemSelected(int id, int index) const {
  const ControlState* c = Need(id, "IsItemSelected");
  if (c == nullptr) return false;
  return std::binary_search(c->Selection.begin(), c->Selection.end(), index);
}

std::vector<int> Window::SelectedItems(int id) const {
  const ControlState* c = Need(id, "SelectedItems");
  return c == nullptr ? std::vector<int>{} : c->Selection;
}

void Window::SetCheck(int id, int state) {
  ControlState* c = Need(id, "SetCheck");
  if (c == nullptr) return;
  // Out-of-range values are brought to the nearest state, so 5 gives 2 on a ThreeState control and
  // 1 elsewhere. Setting a radio here does not clear the others of its group; WindowInput::Click
  // does that.
  state = std::clamp(state, 0, c->Kind == ControlKind::ThreeState ? 2 : 1);
  if (c->Check == state) return;
  c->Check = state;
  Touch(c);
}

int Window::Check(int id) const {
  const ControlState* c = Need(id, "Check");
  return c == nullptr ? 0 : c->Check;
}

void Window::Show(int id, bool visible) {
  ControlState* c = Need(id, "Show");
  if (c == nullptr || c->Visible == visible) return;
  c->Visible = visible;
  // A hidden control cannot keep the focus. It goes to no control rather than to the next one, and
  // before Touch, so the host sees both changes at once. Enable does the same for a disabled
  // control.
  if (!visible && focus_ == id) focus_ = kNoControl;
  Touch(c);
}

bool Window::IsVisible(int id) const {
  const ControlState* c = Need(id, "IsVisible");
  return c != nullptr && c->Visible;
}

void Window::Enable(int id, bool enabled) {
  ControlState* c = Need(id, "Enable");
  if (c == nullptr || c->Enabled == enabled) return;
  c->Enabled = enabled;
  if (!enabled && focus_ == id) focus_ = kNoControl;
  Touch(c);
}

bool Window::IsEnabled(int id) const {
  const ControlState* c = Need(id, "IsEnabled");
  return c != nullptr && c->Enabled;
}

void Window::SetScrollRange(int id, int min, int max) {
  ControlState* c = Need(id, "SetScrollRange");
  if (c == nullptr) return;
  // std::clamp requires its lower bound not to exceed the upper one, here and in SetScrollPos, so
  // reversed bounds are exchanged. A position left outside is pulled in: 8 becomes 5 when the
  // range shrinks to 0..5.
  if (max < min) std::swap(min, max);
  c->ScrollMin = min;
  c->ScrollMax = max;
  c->ScrollPos = std::clamp(c->ScrollPos, min, max);
  Touch(c);
}

void Window::SetScrollPos(int id, int position) {
  ControlState* c = Need(id, "SetScrollPos");
  if (c == nullptr) return;
  position = std::clamp(position, c->ScrollMin, c->ScrollMax);
  if (c->ScrollPos == position) return;
  c->ScrollPos = position;
  Touch(c);
}

int Window::ScrollPos(int id) const {
  const ControlState* c = Need(id, "ScrollPos");
  return c == nullptr ? 0 : c->ScrollPos;
}

// A focus set by the program does not call OnFocus; only WindowInput::Focus does. kNoControl takes
// the focus away and is not reported as unknown.
void Window::SetFocus(int id) {
  if (id != kNoControl && Need(id, "SetFocus") == nullptr) return;
  if (focus_ == id) return;
  focus_ = id;
  Touch();
}

void Window::SetCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  Touch();
}

void Window::Move(int x, int y) {
  // With no placement yet, width and height start at zero, which leaves the size to the template.
  WindowGeometry g = geometry_.value_or(WindowGeometry{});
  g.X = x;
  g.Y = y;
  geometry_ = g;
  Touch();
}

void Window::SetGeometry(const WindowGeometry& geometry) {
  geometry_ = geometry;
  Touch();
}

// Does not call OnShowStateChanged, which is kept for changes that arrive through
// WindowInput::ChangeShowState.
void Window::SetShowState(ShowState state) {
  if (show_ == state) return;
  show_ = state;
  Touch();
}

void Window::BringToTop() {
  if (host_ != nullptr) host_->BringToTop(*this);
}

void Window::EndDialog(int code) {
  // Stored before the host is told, so HasEnded and EndCode already answer inside the host's call.
  // A second call replaces the code.
  endCode_ = code;
  if (host_ != nullptr) host_->EndDialog(*this, code);
}

void Window::Destroy() {
  if (host_ != nullptr) host_->Destroy(*this);
}

// Unlike controls, a menu id that is not found is ignored without a report to the unknown-control
// handler; this holds for all the menu methods below.
void Window::CheckMenuItem(int id, bool checked) {
  MenuItemState* item = FindMenuItem(id);
  if (item == nullptr || item->Checked == checked) return;
  item->Checked = checked;
  Touch();
}

bool Window::IsMenuItemChecked(int id) const {
  const MenuItemState* item = FindMenuItem(id);
  return item != nullptr && item->Checked;
}

void Window::EnableMenuItem(int id, bool enabled) {
  MenuItemState* item = FindMenuItem(id);
  if (item == nullptr || item->Enabled == enabled) return;
  item->Enabled = enabled;
  Touch();
}

bool Window::IsMenuItemEnabled(int id) const {
  const MenuItemState* item = FindMenuItem(id);
  return item != nullptr && item->Enabled;
}

void Window::SetMenuItemText(int id, std::string text) {
  MenuItemState* item = FindMenuItem(id);
  if (item == nullptr || item->Text == text) return;
  item->Text = std::move(text);
  Touch();
}

std::string Window::MenuItemText(int id) const {
  const MenuItemState* item = FindMenuItem(id);
  return item != nullptr ? item->Text : std::string();
}

void Window::ShowMenuItem(int id, bool visible) {
  MenuItemState* item = FindMenuItem(id);
  if (item == nullptr || item->Visible == visible) return;
  item->Visible = visible;
  Touch();
}

bool Window::IsMenuItemVisible(int id) const {
  const MenuItemState* item = FindMenuItem(id);
  return item != nullptr && item->Visible;
}

ClientArea Window::ClientSize() const { return host_ != nullptr ? host_->ClientSize(*this) : ClientArea{}; }

void Window::Repaint() {
  if (host_ != nullptr) host_->Repaint(*this);
}

// Goes through the virtual OnEscape, so a class that overrides only that one changes what closing
// the frame does as well.
void Window::OnCloseRequest() { OnEscape(); }

void Window::OnEscape() {
  const int cancel = layout_->CancelId;
  // A hidden or disabled cancel button is not pressed, so disabling it also blocks Escape and the
  // frame's close. The test for 0 comes first, so a template without a cancel button causes no
  // lookup.
  if (cancel != 0 && IsVisible(cancel) && IsEnabled(cancel)) WindowInput::Click(*this, cancel);
}

}  // namespace torva
