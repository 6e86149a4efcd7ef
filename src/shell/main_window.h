#pragma once
// Forgebay's main window ("Ironfield"): the caption with the current mech file, the menu that
// starts every operation, and the question asked before unsaved designs are lost. Each command
// hands its work to the part that owns it (edit windows, file operations, chooser, dialogs); the
// window only dispatches and checks that an edit window is active where one is needed.

#include <functional>
#include <optional>
#include <string>

#include "platform/window.h"

namespace torva {

class Desktop;
class EditSessionWindow;
class PrintCommands;
class SessionWindows;
struct ProgramState;

// Commands whose work is not built yet: the communication window. An empty hook does nothing.
struct MainWindowHooks {
  std::function<void()> OpenCommunicationWindow = {};                 // command 1
};

class MainWindow : public Window {
 public:
  // The background is chosen from the colour setting now, once: a later change shows at the
  // next start only.
  MainWindow(Desktop& desktop, ProgramState& state, SessionWindows& sessions, PrintCommands& printing,
             MainWindowHooks hooks = {});

  void OnOpen() override;
  void OnCommand(int id) override;
  // The frame's close: asks first when some edit window holds unsaved changes.
  void OnCloseRequest() override;
  // An edit window or the communication window closed: the main window takes the focus.
  void OnChildClosed() override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

  // "Query End Sessions": true when the program may end.
  bool MayEnd();
  // The Window menu's lines: one per open design, numbered, by name, the active one checked.
  void UpdateWindowMenu();
  void UpdateUndoRedo();
  // Told just before the window goes at the end of the program, while it still stands where the
  // user left it.
  void SetEnding(std::function<void()> ending) { ending_ = std::move(ending); }

 private:
  void UpdateCaption();
  // After a modal dialog of the main window, and after a child closed.
  void TakeFocus();
  void End();
  void ChooseAndRun(bool deleting);
  void ShowHelp();

  Desktop& desktop_;
  ProgramState& state_;
  SessionWindows& sessions_;
  PrintCommands& printing_;
  MainWindowHooks hooks_;
  std::function<void()> ending_;
  bool programBackground_;
};

// "%s  [%s]": the title, two blanks, the mech file in brackets.
std::string MainCaption(const std::string& mechFile);
// A line of the Window menu: its number (the first nine with their digit as the mnemonic) and the
// design's title, whose own '&' shows as itself.
std::string WindowLineText(int number, const std::string& title);

}  // namespace torva
