#pragma once
// The open edit-session windows of the run: SessionList in order of opening, the ActiveSession that
// the main window's Save, Close, Print and Print Preview act on, and the cascade position of the
// next window. The main window creates and closes windows here and only reads the rest; what one
// window shows and does is edit_session_window.h. Touched only from the user-interface thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/name_key.h"
#include "platform/window_id.h"

namespace torva {

class Desktop;
class EditSessionWindow;
class HeatSinkPlacer;
struct MechEditSession;

// What a new edit window starts from: a new design, or a stored one loaded by its NameKey.
enum class SessionKind : std::int16_t { Stored = 0, New = 1 };

// What the edit windows and their dialogs read of the run's settings, each time they need it (the
// settings belong to the shell, which may change them while windows are open).
struct EditorSettings {
  std::function<int()> EditWindowSize = [] { return 8; };       // 5..16, the "EditBox%d" size
  std::function<int()> EquipmentWindowSize = [] { return 8; };  // 5..16
  std::function<int()> ColorScheme = [] { return 0; };          // 0 program colours, else system
};

// Where the next edit window opens, in pixels; both coordinates start at 0.
struct CascadePosition {
  int X = 0;
  int Y = 0;
  friend bool operator==(const CascadePosition&, const CascadePosition&) = default;
};

class SessionWindows {
 public:
  // `currentMechFile` is the run's CurrentMechFile, read whenever a window is created, loads or
  // rebuilds its caption; it must outlive this object.
  SessionWindows(Desktop& desktop, const std::string& currentMechFile, EditorSettings settings = {});
  // Closes every window still open without asking (the program is ending).
  ~SessionWindows();
  SessionWindows(const SessionWindows&) = delete;
  SessionWindows& operator=(const SessionWindows&) = delete;

  // Opens an edit window as a child of `parent` (the main window) at the cascade position, sized by the
  // EditWindowSize setting: a new design (a 10-ton Clan Mech), or the design of CurrentMechFile
  // whose NameKey is `designKey`. The window adds itself to SessionList and becomes active. Gives
  // the window, or nullptr when none remains open (no memory for the session, a damaged record).
  EditSessionWindow* CreateSessionWindow(WindowId parent, SessionKind kind,
                                         const NameKey& designKey = NameKey());
  // The Cancel/close path: asks before discarding a changed design; true when the window closed.
  // The window object is freed by the desktop when the outermost event dispatch returns.
  bool CloseSession(EditSessionWindow& window);

  // The open windows in order of opening, and the one made active last (nullptr: none).
  const std::vector<EditSessionWindow*>& SessionList() const { return sessionList_; }
  EditSessionWindow* ActiveSession() const { return active_; }
  // Whether some open window's design has unsaved changes ("Query End Sessions").
  bool AnyChanged() const;

  // The operations that alone change SessionList and ActiveSession. The active window is the one
  // the user sees in front: it is raised when it is made active, and a minimised window is never
  // the active one while another window is shown.
  void AddSessionWindow(EditSessionWindow& window);
  // Unlinks the window; then the first shown window of SessionList (or, when all are minimised,
  // the first one), if any, is made active.
  void RemoveSessionWindow(EditSessionWindow& window);
  // Makes the window the ActiveSession, marks it and raises it; nothing when it already is, or
  // when it is minimised while another window is shown.
  void ActivateSessionWindow(EditSessionWindow& window);
  // The window was minimised or restored: a minimised active window hands the activation to the
  // first shown window of SessionList; a restored one becomes the active window.
  void ShowStateChanged(EditSessionWindow& window);
  // Window > Next: the window after the active one in SessionList, round to the first, passing
  // by minimised windows while some window is shown; the window itself when it is the only one.
  EditSessionWindow* NextSessionWindow() const;

  // Where the next window opens, and the step a window's creation takes: both coordinates grow by
  // 20, an x of 600 or more becomes 0 and, on its own, a y of 200 or more becomes 0.
  CascadePosition NextCascadePosition() const { return cascade_; }
  CascadePosition TakeCascadePosition();

  // The print preview the equipment dialog's "&Preview" opens, owned by the dialog; set by the
  // program once it offers one (until then the button is disabled).
  using PreviewHook = std::function<void(WindowId owner, MechEditSession& session)>;
  void SetPreviewHook(PreviewHook hook) { preview_ = std::move(hook); }
  const PreviewHook& Preview() const { return preview_; }
  // Told whenever the list, the active window or a design's name changes (the Window menu).
  void SetListChanged(std::function<void()> changed) { listChanged_ = std::move(changed); }
  void ListChanged() const {
    if (listChanged_) listChanged_();
  }
  // Told before an edit window's session is released (previews showing it close first).
  void SetSessionEnding(std::function<void(const MechEditSession&)> ending) { sessionEnding_ = std::move(ending); }

  // The designer placement of heat sinks that the record sheets of these windows' designs ask
  // for: the placement dialog, owned by the window that prints.
  HeatSinkPlacer& HeatSinkPlacement() const { return *heatSinkPlacer_; }

  Desktop& GetDesktop() const { return desktop_; }
  const std::string& CurrentMechFile() const { return currentMechFile_; }
  const EditorSettings& Settings() const { return settings_; }

 private:
  void Release(EditSessionWindow& window);
  // The first window of SessionList that is not minimised and is not `except`, or nullptr.
  EditSessionWindow* FirstShown(const EditSessionWindow* except = nullptr) const;

  Desktop& desktop_;
  const std::string& currentMechFile_;
  EditorSettings settings_;
  std::vector<std::unique_ptr<EditSessionWindow>> owned_;  // every window not yet closed
  std::vector<EditSessionWindow*> sessionList_;
  EditSessionWindow* active_ = nullptr;
  CascadePosition cascade_;
  PreviewHook preview_;
  std::unique_ptr<HeatSinkPlacer> heatSinkPlacer_;
  std::function<void(const MechEditSession&)> sessionEnding_;
  std::function<void()> listChanged_;
};

}  // namespace torva
