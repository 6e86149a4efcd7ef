#pragma once
// The desktop for tests: no display. Windows open and close as on the real desktop; a test drives
// them through Driver (driver.h). Every message box, dialog and file dialog that is shown must
// have been expected, in order of appearance: message boxes are answered from the expectation,
// a shown dialog is handed to its expectation's script (which presses its way to EndDialog; a
// dialog shown from inside that script takes the next expectation: nesting is plain order).
// Anything shown that was not expected, and anything expected that never showed, is a failure
// that names it. Dialogs that end inside OnOpen are never shown and expect nothing.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/deferred_release.h"
#include "platform/desktop.h"
#include "platform/window.h"
#include "platform/window_host.h"
#include "platform/text_grid_device.h"

namespace torva {

class Driver;

class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What RunModal returns for a dialog that was shown without being expected.
inline constexpr int kUnexpectedDialogCode = -1;

// A message box the script expects. Fields left empty are not compared; Text always is.
struct ExpectedMessage {
  std::string Text = {};
  std::optional<std::string> Caption = {};
  std::optional<MessageIcon> Icon = {};
  std::optional<MessageButtons> Buttons = {};
  std::optional<WindowId> Owner = {};
  MessageAnswer Answer = MessageAnswer::Ok;
};

std::string Describe(const MessageBoxRequest& box);
std::string Describe(const ExpectedMessage& box);

class ScriptDesktop : public Desktop, private WindowHost {
 public:
  using DialogScript = std::function<void(Driver& dialog)>;
  using FailureHandler = std::function<void(const std::string& message)>;

  ScriptDesktop();
  // Reports expectations that never happened (see Finish) unless an exception is on its way.
  ~ScriptDesktop() override;

  // ---- The script, in order of appearance.
  void ExpectMessage(ExpectedMessage expected);
  // `templateName` is DialogTemplate::Name. The script must end the dialog.
  void ExpectDialog(std::string templateName, DialogScript script);
  // The file the user picks, or nothing for Cancel.
  void ExpectFileDialog(std::optional<std::string> chosen);
  // The print dialog, answered with a number of copies printed on `device` (which the test owns,
  // typically a recording device), or cancelled.
  void ExpectPrintDialog(int copies, DrawDevice& device);
  void ExpectPrintDialogCancelled();
  // Reports every expectation still waiting, then forgets them.
  void Finish();
  bool AllExpectationsMet() const { return script_.empty(); }

  // By default a failure throws ScriptFailure. A handler that returns lets the run go on: an
  // unexpected box is answered Cancel (or No, or OK), an unexpected dialog ends with
  // kUnexpectedDialogCode, an unexpected file dialog is cancelled.
  void SetFailureHandler(FailureHandler handler);
  void Fail(const std::string& message);

  // ---- What happened.
  const std::vector<MessageBoxRequest>& MessageBoxes() const { return boxes_; }
  const std::vector<std::string>& DialogsShown() const { return dialogsShown_; }
  const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
  const std::vector<PrintDialogRequest>& PrintDialogs() const { return printDialogs_; }
  const std::vector<std::string>& HelpRequests() const { return help_; }
  // Every ArrangeChildren asked for, in order.
  const std::vector<ChildArrangement>& Arrangements() const { return arrangements_; }
  bool IsBusy() const { return busyDepth_ > 0; }
  int BusyCursorRequests() const { return busyRequests_; }
  std::optional<int> QuitCode() const { return quitCode_; }

  // Open windows in order of opening, and the one brought to the top last (or opened last): the
  // one with the keyboard.
  std::vector<Window*> OpenWindows() const;
  Window* TopWindow() const;
  // Whether the window was opened as its owner's child (WindowPlace::Child).
  bool IsChild(const Window& window) const;
  // What the main window's workspace was asked to hold when it opened.
  WorkspaceRoom RoomOf(const Window& window) const;
  // Closed windows handed to DeleteLater and not freed yet.
  std::size_t WindowsAwaitingRelease() const { return release_.Held(); }
  // One user action of a Driver: windows closed meanwhile are freed when the outermost ends.
  [[nodiscard]] DeferredRelease::Dispatch Acting() { return DeferredRelease::Dispatch(release_); }
  Window* FindWindow(WindowId id) const;
  bool IsOpen(const Window* window) const;
  // The innermost modal dialog running, or nullptr.
  Window* CurrentModal() const;
  WindowId OwnerOf(const Window& window) const;
  // The font size the window was opened at (the template's own when none was asked).
  int FontPointsOf(const Window& window) const;

  // ---- Drawing windows. The screen is a text-grid device as large as the whole screen; each
  // painting of a window starts on a blank grid. Repaints asked for are painted when the action
  // that asked (a Driver call) is done, or by PaintPending.
  static PageDots ScreenSize() { return TextGridDevice().PageSize(); }
  // The window's last painting (after painting what is due), or nullptr when it has none.
  const TextGridDevice* Picture(const Window& window);
  int PaintCount(const Window& window);
  // The user sizes the window's client area (a maximised window takes the screen's size).
  void ResizeClient(Window& window, ClientArea size);
  // Paints every window whose repaint is pending.
  void PaintPending();

  // ---- Desktop.
  int RunModal(Window& dialog, WindowId owner, const OpenOptions& options = {}) override;
  void OpenModeless(Window& window, WindowId owner, const OpenOptions& options = {}) override;
  void ArrangeChildren(WindowId owner, ChildArrangement how) override;
  // The place the window was given, and its show state (a test moves a window with SetGeometry).
  std::optional<WindowPlacement> PlacementOf(const Window& window) const override;
  void DeleteLater(std::unique_ptr<Window> window) override;
  int RunEventLoop() override;
  void Quit(int exitCode) override;
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
  void ShowHelpIndex(const std::string& helpFile) override;
  void SetBusyCursor(bool busy) override;
  std::unique_ptr<PrintJob> ChoosePrinter(const PrintDialogRequest& request) override;

 private:
  struct Expectation {
    enum class Kind { Message, Dialog, FileDialog, PrintDialog } What;
    ExpectedMessage Message;
    std::string DialogName = {};
    DialogScript Script;
    std::optional<std::string> Chosen = {};
    int Copies = 0;
    DrawDevice* Printer = nullptr;  // none: the print dialog is cancelled
  };
  struct OpenWindow {
    Window* Target;
    WindowId Owner;
    int FontPoints;
    bool Modal;
    bool Child = false;
    WorkspaceRoom Room = {};
    ClientArea Client = {};
    bool PaintDue = false;
    int Paints = 0;
    std::shared_ptr<TextGridDevice> Screen = {};
  };

  static std::string Describe(const Expectation& expectation);
  std::optional<Expectation> Take();
  void Unexpected(const std::string& shown, std::optional<Expectation> next);
  WindowId Register(Window& window, WindowId owner, const OpenOptions& options, bool modal);
  void Forget(Window& window);
  OpenWindow* Find(const Window& window);
  const OpenWindow* Find(const Window& window) const;

  // WindowHost
  void StateChanged(Window& window) override;
  void EndDialog(Window& window, int code) override;
  void Destroy(Window& window) override;
  void BringToTop(Window& window) override;
  void Detach(Window& window) override;
  ClientArea ClientSize(const Window& window) const override;
  void Repaint(Window& window) override;

  std::deque<Expectation> script_;
  FailureHandler onFailure_;
  std::vector<MessageBoxRequest> boxes_;
  std::vector<std::string> dialogsShown_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::vector<PrintDialogRequest> printDialogs_;
  std::vector<std::string> help_;
  std::vector<ChildArrangement> arrangements_;
  int busyDepth_ = 0;
  int busyRequests_ = 0;
  std::optional<int> quitCode_;
  std::vector<OpenWindow> windows_;  // in order of opening
  std::vector<Window*> zOrder_;      // top last
  std::vector<Window*> modals_;      // innermost last
  WindowId nextId_ = 1;
  DeferredRelease release_;  // last: frees windows while the rest still stands
};

}  // namespace torva
