#pragma once
// An edit-window test: a scripted desktop, a main window to own the edit windows, and the run's
// current mech file and settings as the shell hands them in.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/script/scripted_test.h"

namespace torva::testing {

// Catalogue ids the tests install.
inline constexpr int kMediumLaser = 4;    // Inner Sphere, 1 slot, 1 ton
inline constexpr int kLongTom = 45;       // Inner Sphere, 30 slots
inline constexpr int kHatchet = 54;       // Inner Sphere hand-held weapon
inline constexpr int kJumpJet = 55;       // Inner Sphere
inline constexpr int kCommandConsole = 240;
inline constexpr int kJumpBoosters = 303;

class EditWindowTest : public ScriptedTest {
 protected:
  EditWindowTest() {
    desktop_.OpenModeless(main_, kNoWindow);
    windows_ = std::make_unique<SessionWindows>(desktop_, mechFile_, EditorSettings{
        .EditWindowSize = [this] { return editWindowSize_; },
        .EquipmentWindowSize = [this] { return equipmentWindowSize_; },
        .ColorScheme = [this] { return colorScheme_; },
    });
  }

  // Mech > New.
  EditSessionWindow& NewWindow() {
    EditSessionWindow* window = windows_->CreateSessionWindow(main_.Id(), SessionKind::New);
    if (window == nullptr) throw std::runtime_error("no edit window opened");
    return *window;
  }

  // Mech > New, then the design set up as a test needs it (as if loaded: shown, not changed).
  EditSessionWindow& NewWindow(const std::function<void(MechEditSession&)>& setUp) {
    EditSessionWindow& window = NewWindow();
    Rework(window, setUp);
    return window;
  }
  static void Rework(EditSessionWindow& window, const std::function<void(MechEditSession&)>& setUp) {
    MechEditSession& s = window.Session();
    setUp(s);
    ApplyMechType(s, s.MechType);
    RefreshDesign(s, false);
    window.ShowMechType();
    window.DisplayDesign();
    window.StartHistory();  // where undo ends, as for a design just opened
  }

  Driver Use(EditSessionWindow& window) { return Driver(desktop_, window); }

  // An error box owned by the window, with no caption of its own.
  void ExpectRefusal(const EditSessionWindow& window, std::string_view text) {
    desktop_.ExpectMessage({.Text = std::string(text),
                            .Caption = std::string(),
                            .Icon = MessageIcon::Error,
                            .Buttons = MessageButtons::Ok,
                            .Owner = window.Id()});
  }

  static const DialogTemplate& MainTemplate() {
    static const DialogTemplate t{.Name = "Ironfield", .Caption = "Torva 3.0b"};
    return t;
  }

  Window main_{MainTemplate()};
  std::string mechFile_ = "TORVA.MEC";
  int editWindowSize_ = 8;
  int equipmentWindowSize_ = 8;
  int colorScheme_ = 0;
  std::unique_ptr<SessionWindows> windows_;
};

}  // namespace torva::testing
