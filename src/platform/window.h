#pragma once
// A window or dialog of the program: a plain class that owns the state of its controls by control
// id and reacts to events. It knows no toolkit; a Desktop (desktop.h) shows it for real (Qt) or
// drives it from a test (script). The rules of how controls answer a user live in window_input.h.
//
// How a window class is written:
//
//   const DialogTemplate& AboutTemplate() {             // the layout, once, as data
//     static const DialogTemplate t{.Name = "About", .Caption = "About...", .Width = 185,
//         .Height = 142, .CancelId = 101, .Controls = {
//         {kNoControl, ControlKind::Label, "Torva 3.0b", {0, 10, 185, 10}, ControlFlags::AlignCenter},
//         {101, ControlKind::Button, "&OK", {72, 120, 40, 14}, ControlFlags::Default}}};
//     return t;
//   }
//   class AboutBox : public Window {
//    public:
//     AboutBox() : Window(AboutTemplate()) {}
//     void OnCommand(int) override { EndDialog(1); }
//   };
//   ...
//   AboutBox box;
//   desktop.RunModal(box, mainWindow.Id());             // nested; returns the end code
//
// Handlers change state through SetText, AddItem, Select, SetCheck, Show, Enable, ...; the desktop
// shows every change after the handler returns (and soon after changes made outside a handler).
// A modal dialog ends with EndDialog(code); a modeless window closes with Destroy(). The object
// itself belongs to whoever made it; destroying an open window closes it.
//
// How a test drives one (platform/script): see script_desktop.h and driver.h.
//
//   ScriptDesktop desktop;
//   desktop.ExpectDialog("LocationBox", [](Driver& box) { box.Select(102, 0); box.Press(103); });
//   desktop.ExpectMessage({.Text = "MASC and Triple Strength Myomer incompatible."});
//   Driver edit(desktop, editWindow);
//   edit.Press(126);
//   EXPECT_EQ(edit.Text(201), "15");

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_state.h"
#include "platform/dialog_template.h"
#include "platform/window_id.h"

namespace torva {

class DrawDevice;
class WindowHost;
class WindowInput;

// Screen placement in pixels. A zero width or height keeps the size the template gives.
struct WindowGeometry {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

enum class ShowState { Normal, Minimized, Maximized };

// The inner size of a window in pixels (without frame, menu bar and scroll bars).
struct ClientArea {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const ClientArea&, const ClientArea&) = default;
};

// The keys a drawing window hears released; every other key arrives as Other.
enum class Key { PageUp, PageDown, Up, Down, Left, Right, Home, End, Other };

struct MenuItemState {
  int Id = 0;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  std::string Text = {};  // as the template gives it until the window sets another
};

class Window {
 public:
  explicit Window(const DialogTemplate& layout);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const DialogTemplate& Template() const { return *layout_; }
  // Given by the desktop while the window is open; kNoWindow before and after.
  WindowId Id() const { return id_; }
  bool IsOpen() const { return id_ != kNoWindow; }

  // ---- Controls, by id. An id the template lacks is a programming error: setters do nothing and
  // getters give empty values, as the window system did, and the unknown-control handler hears of
  // it (the scripted desktop of the tests fails the test); with no handler, a debug build stops
  // there with the window and the id. HasControl and Control only ask.
  using UnknownControlHandler = std::function<void(const Window& window, int id, const char* operation)>;
  static void SetUnknownControlHandler(UnknownControlHandler handler);
  bool HasControl(int id) const;
  const ControlState* Control(int id) const;
  const std::vector<ControlState>& Controls() const { return controls_; }

  void SetText(int id, std::string text);
  std::string Text(int id) const;
  void SetLimit(int id, int chars);

  void ClearItems(int id);
  // Appends a line (a Sorted list puts it in its place); returns its index, or -1.
  int AddItem(int id, std::string text, std::int64_t data = 0);
  void InsertItem(int id, int index, std::string text, std::int64_t data = 0);
  void RemoveItem(int id, int index);
  void SetItemText(int id, int index, std::string text);  // keeps the line's data
  void SetItemData(int id, int index, std::int64_t data);
  int ItemCount(int id) const;
  std::string ItemText(int id, int index) const;
  std::int64_t ItemData(int id, int index) const;
  // First line that begins with prefix, letters compared without case, as lists searched; or -1.
  int FindItem(int id, std::string_view prefix) const;

  // Single selection: that line or none (-1). On a MultiSelect list it selects only that line.
  void Select(int id, int index);
  int Selected(int id) const;  // the selected line (the first one of a MultiSelect list), or -1
  void SetItemSelected(int id, int index, bool selected);  // MultiSelect lists
  bool IsItemSelected(int id, int index) const;
  std::vector<int> SelectedItems(int id) const;  // ascending

  void SetCheck(int id, int state);  // 0/1; ThreeState also 2
  int Check(int id) const;
  bool IsChecked(int id) const { return Check(id) != 0; }

  void Show(int id, bool visible);
  bool IsVisible(int id) const;
  void Enable(int id, bool enabled);
  bool IsEnabled(int id) const;

  void SetScrollRange(int id, int min, int max);
  void SetScrollPos(int id, int position);  // kept inside the range
  int ScrollPos(int id) const;

  void SetFocus(int id);
  int FocusedControl() const { return focus_; }  // kNoControl when none

  // ---- The window itself.
  void SetCaption(std::string caption);
  const std::string& Caption() const { return caption_; }
  void Move(int x, int y);  // keeps the size
  void SetGeometry(const WindowGeometry& geometry);
  std::optional<WindowGeometry> Geometry() const { return geometry_; }  // none: desktop's choice
  void SetShowState(ShowState state);
  ShowState GetShowState() const { return show_; }
  // Raise above its siblings and take the keyboard: a child becomes the active window of its
  // owner's workspace, a top-level window the active window of the desktop.
  void BringToTop();
  // Ends a modal dialog: RunModal returns code once the handler that called this returns.
  void EndDialog(int code);
  bool HasEnded() const { return endCode_.has_value(); }
  int EndCode() const { return endCode_.value_or(0); }
  // Closes a modeless or main window. The object stays with its owner.
  void Destroy();

  void CheckMenuItem(int id, bool checked);
  bool IsMenuItemChecked(int id) const;
  void EnableMenuItem(int id, bool enabled);
  bool IsMenuItemEnabled(int id) const;
  void SetMenuItemText(int id, std::string text);
  std::string MenuItemText(int id) const;
  void ShowMenuItem(int id, bool visible);
  bool IsMenuItemVisible(int id) const;
  const std::vector<MenuItemState>& MenuItems() const { return menu_; }

  // ---- Drawing windows (WindowFlags::Draws).
  // The client area's size now; zero while the window is not open.
  ClientArea ClientSize() const;
  // Erases the client area and has it painted again soon (OnPaint), never inside this call.
  void Repaint();

  // Grows with every change of any state above; a desktop compares it to show only changes.
  std::uint64_t Revision() const { return revision_; }

  // ---- Events. Defaults do nothing unless said.
  virtual void OnOpen() {}
  // A button pressed, a check box or radio clicked (its state already changed), a menu command.
  virtual void OnCommand(int /*id*/) {}
  virtual void OnSelectionChanged(int /*id*/) {}   // the user picked or toggled a line
  virtual void OnDoubleClick(int /*id*/) {}        // after the click selected the line
  virtual void OnTextChanged(int /*id*/) {}        // the user edited a text box
  virtual void OnScroll(int /*id*/, ScrollAction /*action*/, int /*position*/) {}
  virtual void OnFocus(int /*id*/) {}              // a control received the keyboard focus
  virtual void OnActivate() {}                     // a press anywhere on the window, before it acts
  virtual void OnCloseRequest();                   // frame close: presses CancelId when there is one
  virtual void OnEscape();                         // presses CancelId when there is one
  virtual void OnShowStateChanged(ShowState /*state*/) {}
  // A child window of this one (opened over it with WindowPlace::Child) closed itself.
  virtual void OnChildClosed() {}
  // Drawing windows: paint the client area on the device (the whole screen's size in dots, the
  // client's top-left corner at 0, 0). Painting must not ask anything or change any state.
  virtual void OnPaint(DrawDevice& /*device*/) {}
  virtual void OnResize(ClientArea /*size*/) {}  // the client area took a new size
  virtual void OnKeyUp(Key /*key*/) {}           // a key was released in the window
  // The colour rule: colours for the dialog itself or one control; none means system colours.
  // Asked again whenever the window is drawn, so a changed setting shows at the next repaint.
  virtual std::optional<ControlColors> ColorsFor(ColorTarget /*target*/, int /*id*/) const {
    return std::nullopt;
  }

 private:
  friend class WindowInput;

  ControlState* Find(int id);
  const ControlState* FindConst(int id) const;
  // Find for the control operations: an unknown id is reported to the handler.
  ControlState* Need(int id, const char* operation);
  const ControlState* Need(int id, const char* operation) const;
  MenuItemState* FindMenuItem(int id);
  const MenuItemState* FindMenuItem(int id) const;
  void Touch(ControlState* control);
  void Touch();

  const DialogTemplate* layout_;
  std::vector<ControlState> controls_;
  std::vector<MenuItemState> menu_;
  std::string caption_;
  std::optional<WindowGeometry> geometry_;
  ShowState show_ = ShowState::Normal;
  int focus_ = kNoControl;
  std::optional<int> endCode_;
  std::uint64_t revision_ = 1;
  WindowHost* host_ = nullptr;
  WindowId id_ = kNoWindow;
};

}  // namespace torva
