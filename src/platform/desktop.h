#pragma once
// The desktop services the program asks of its window system: showing its windows (modal
// dialogs run nested, modeless windows owned by the main window), the event loop, message boxes,
// the file-open and print dialogs, the help viewer and the busy cursor. The Qt desktop shows them
// for real; the scripted desktop answers them from a test's script. What a window is: window.h.

#include <memory>
#include <optional>
#include <string>

#include "platform/dialog_template.h"
#include "platform/print_job.h"
#include "platform/window.h"
#include "platform/window_id.h"

namespace torva {

enum class MessageIcon { None, Error, Question, Information, Exclamation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  WindowId Owner = kNoWindow;
  std::string Text = {};
  std::string Caption = {};  // empty: the box has no caption of its own
  MessageIcon Icon = MessageIcon::None;
  MessageButtons Buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
  WindowId Owner = kNoWindow;
  std::string Title = {};
  std::string Filter = {};       // e.g. "Mech Files (*.MEC)"
  std::string InitialPath = {};  // file or folder the dialog starts at
  std::string DefaultExtension = {};  // added to a typed name that has none, e.g. "MEC"
  // Whether only a file that exists may be chosen. Choosing the mech file does not ask it: a
  // file that does not exist yet comes into being with the first save into it.
  bool MustExist = false;
};

// Where a modeless window with an owner lives.
enum class WindowPlace {
  // A child of its owner: shown inside the owner's workspace (the main window's client area),
  // moved, minimised and activated there. Activation among children is the program's own
  // business; the window system is never asked to raise one.
  Child,
  // A top-level window of its own that stays above its owner (a preview window).
  Owned,
};

// A window a main window's workspace must have room for when it opens: the main window opens
// large enough to hold one such window (the screen allowing).
struct WorkspaceRoom {
  const DialogTemplate* Layout = nullptr;
  int FontPoints = 0;
};

// How a window is built when it opens.
struct OpenOptions {
  // Point size of the template's font; 0 keeps the template's own. Dialog units follow the font,
  // so one template serves every size ("EditBox%d" with the window-size setting).
  int FontPoints = 0;
  // For a modeless window with an owner.
  WindowPlace Place = WindowPlace::Child;
  // For a main window (no owner).
  WorkspaceRoom Room = {};
};

// Where a top-level window stands as the user left it: its place and size when not maximised
// (counted from the frame's corner), and whether it is maximised.
struct WindowPlacement {
  WindowGeometry Normal;
  bool Maximized = false;
};

// How Window > Cascade and Tile lay out the children of a workspace.
enum class ChildArrangement { Cascade, Tile };

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Opens `dialog` over `owner` (which takes no input meanwhile) and serves events until the
  // dialog calls EndDialog; returns its code. A dialog that ends in OnOpen is never shown.
  // Runs nested inside whatever event is being handled, as dialogs always did.
  virtual int RunModal(Window& dialog, WindowId owner, const OpenOptions& options = {}) = 0;
  // Shows `window` and returns at once; it stays open until it calls Destroy() or its object is
  // destroyed. With an owner it is the owner's child (options.Place) or a top-level window above
  // it; without one it is the main window, whose menu bar comes from its template and whose
  // client area is the workspace of its children. When a child closes through Destroy(), its
  // owner hears OnChildClosed.
  virtual void OpenModeless(Window& window, WindowId owner, const OpenOptions& options = {}) = 0;
  // Takes a closed window's object and frees it once no handler can still be running on the
  // stack: when the outermost event dispatch returns (at once when none runs). Whoever closes a
  // window from a handler, or while a nested modal loop runs, hands its object here.
  virtual void DeleteLater(std::unique_ptr<Window> window) { window.reset(); }
  // Lays out the shown children of `owner`'s workspace (minimised ones keep their bars, the
  // active child stays the active one). A desktop without a workspace does nothing.
  virtual void ArrangeChildren(WindowId /*owner*/, ChildArrangement /*how*/) {}
  // Where an open top-level window stands now; none when the desktop cannot tell.
  virtual std::optional<WindowPlacement> PlacementOf(const Window& /*window*/) const { return std::nullopt; }
  // Serves events until Quit; returns the code given to Quit.
  virtual int RunEventLoop() = 0;
  virtual void Quit(int exitCode) = 0;

  virtual MessageAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;
  // The chosen file's path, or nothing when the user cancels.
  virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual void ShowHelpIndex(const std::string& helpFile) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // The print dialog (no page range, no printing to a file). Nothing when the user cancels or no
  // printer can be had; a desktop without printers always answers so.
  virtual std::unique_ptr<PrintJob> ChoosePrinter(const PrintDialogRequest& /*request*/) {
    return nullptr;
  }
};

// The busy cursor for as long as this lives: taken away again also when what it covers throws
// (the program then goes on, and a cursor left busy would stay so).
class BusyCursor {
 public:
  explicit BusyCursor(Desktop& desktop) : desktop_(desktop) { desktop_.SetBusyCursor(true); }
  ~BusyCursor() { desktop_.SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Desktop& desktop_;
};

}  // namespace torva
