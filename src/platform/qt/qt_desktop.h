#pragma once
// The real desktop on Qt 6 Widgets: windows built from their templates, modal dialogs in nested
// loops (QDialog::exec), modeless windows over their owner, message boxes, the file-open dialog,
// our own help viewer and the busy cursor. Needs a QApplication; one per program.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/deferred_release.h"
#include "platform/desktop.h"
#include "platform/window.h"

class QWidget;

namespace torva {

class HelpViewer;
class QtWindowHost;

class QtDesktop : public Desktop {
 public:
  QtDesktop();
  ~QtDesktop() override;
  QtDesktop(const QtDesktop&) = delete;
  QtDesktop& operator=(const QtDesktop&) = delete;

  int RunModal(Window& dialog, WindowId owner, const OpenOptions& options = {}) override;
  void OpenModeless(Window& window, WindowId owner, const OpenOptions& options = {}) override;
  void DeleteLater(std::unique_ptr<Window> window) override;
  void ArrangeChildren(WindowId owner, ChildArrangement how) override;
  std::optional<WindowPlacement> PlacementOf(const Window& window) const override;
  int RunEventLoop() override;
  void Quit(int exitCode) override;
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
  void ShowHelpIndex(const std::string& helpFile) override;
  void SetBusyCursor(bool busy) override;
  std::unique_ptr<PrintJob> ChoosePrinter(const PrintDialogRequest& request) override;

  // For tools and tests: the frame showing a window, one of its control widgets (nullptr when
  // the window is not open here), and a picture of the window as a PNG file (offscreen too; to
  // picture a dialog without running it, open it modeless over its owner first).
  QWidget* WidgetOf(const Window& window) const;
  QWidget* ControlWidget(const Window& window, int id) const;
  bool SaveScreenshot(const Window& window, const std::string& pngPath) const;
  // Shows every pending change of every open window now.
  void SyncAll();
  // Where help files are looked for, besides the path given (tests and installs add theirs).
  void AddHelpFolder(const std::string& folder);

 private:
  friend class QtWindowHost;

  void Dispatch(const std::function<void()>& input);
  void ScheduleSync();
  void Forget(QtWindowHost* host);
  QtWindowHost* HostOf(WindowId id) const;
  QtWindowHost* HostOf(const Window& window) const;
  QWidget* OwnerWidget(WindowId owner) const;
  QString FindHelpFile(const std::string& helpFile) const;
  // A child closed itself: its owner hears of it and takes its turn.
  void ChildClosed(WindowId parent);

  std::vector<QtWindowHost*> hosts_;
  WindowId nextId_ = 1;
  int dispatchDepth_ = 0;
  int activating_ = 0;  // the program is activating or closing children itself
  QPointer<QWidget> activeChild_;  // the child the program made active last
  DeferredRelease release_;
  QObject timerContext_;  // timers of this desktop die with it
  bool syncPending_ = false;
  int busyDepth_ = 0;
  std::optional<int> quitCode_;
  std::vector<QString> helpFolders_;
  QPointer<HelpViewer> help_;
};

}  // namespace torva
