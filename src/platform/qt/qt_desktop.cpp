/*
 * Runs the program's windows, dialogs and file choosers on Qt, pairing each open Window with a
 * QtWindowHost listed in hosts_. Input goes through Dispatch, which runs the handler and then
 * syncs the hosts; changes outside a dispatch get there through ScheduleSync. A handler may close
 * windows, its own included, so hosts are watched through QPointer or looked up again, and closed
 * windows are held until it is over. The QApplication must exist before the desktop is made.
 */
#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "platform/qt/help_viewer.h"
#include "platform/qt/message_box.h"
#include "platform/qt/program_style.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_print_job.h"
#include "platform/qt/qt_window_host.h"
#include "platform/window_input.h"

namespace torva {
namespace {

// "Mech Files (*.MEC)" also finds "army.mec": file names on this desktop keep their case, the
// files the program was made for never did.
QString CaseBlindFilter(const std::string& filter) {
  // Each entry's patterns gain their lower and upper case forms: "Mech Files (*.MEC)" becomes
  // "Mech Files (*.MEC *.mec)".
  QStringList parts = QString::fromStdString(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  static const QRegularExpression patterns(QStringLiteral("\\(([^)]*)\\)"));
  for (QString& part : parts) {
    const QRegularExpressionMatch match = patterns.match(part);
    // An entry without parentheses has no patterns to widen and stays as it is.
    if (!match.hasMatch()) continue;
    QStringList all;
    for (const QString& pattern : match.captured(1).split(' ', Qt::SkipEmptyParts)) {
      for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
        // Keeps a pattern that has no letters, such as "*.*", from being listed three times.
        if (!all.contains(variant)) all << variant;
      }
    }
    part.replace(match.capturedStart(1), match.capturedLength(1), all.join(' '));
  }
  return parts.join(QStringLiteral(";;"));
}

// Message boxes are modal dialogs too: one the window manager iconifies comes back.
class StaysShown : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowStateChange && widget != nullptr && widget->isMinimized())
      KeepShown(widget);
    // The event is only watched, so the box still handles it itself.
    return false;
  }
};

}  // namespace

QtDesktop::QtDesktop() {
  UseProgramNumberFormat();
  ProgramStyle::Install();
  // Only Quit ends the program: the main window decides when that is.
  QApplication::setQuitOnLastWindowClosed(false);
  // FindHelpFile searches these in order, so a help file beside the program wins over a shared
  // one.
  helpFolders_.push_back(QCoreApplication::applicationDirPath());
  helpFolders_.push_back(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/forgebay"));
  helpFolders_.push_back(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/torva"));
}

QtDesktop::~QtDesktop() {
  release_.ReleaseAll();
  // The list is copied and emptied first, so that a Forget called during a delete cannot change
  // the list being walked.
  const std::vector<QtWindowHost*> hosts = hosts_;
  hosts_.clear();
  for (QtWindowHost* host : hosts) delete host;
  delete help_.data();
  // Frames closed from their own handlers wait for the event loop to delete them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // SetBusyCursor sets one override cursor however deep the calls nest, so one restore is enough.
  if (busyDepth_ > 0) QApplication::restoreOverrideCursor();
}

QtWindowHost* QtDesktop::HostOf(WindowId id) const {
  for (QtWindowHost* host : hosts_) {
    if (host->Id() == id) return host;
  }
  return nullptr;
}

// Matches by address; a window that no host shows gives null, which the open calls use to refuse a
// window already open.
QtWindowHost* QtDesktop::HostOf(const Window& window) const {
  for (QtWindowHost* host : hosts_) {
    if (host->Target() == &window) return host;
  }
  return nullptr;
}

QWidget* QtDesktop::OwnerWidget(WindowId owner) const {
  if (QtWindowHost* host = HostOf(owner)) return host->Top();
  return nullptr;
}

// Takes the host off the list only; deleting it is left to others.
void QtDesktop::Forget(QtWindowHost* host) { std::erase(hosts_, host); }

// Calls nest when a handler opens a dialog or another window. The depth tells ScheduleSync that a
// sync is coming anyway, and Leave lowers it even when input throws; otherwise later syncs would
// never be scheduled.
void QtDesktop::Dispatch(const std::function<void()>& input) {
  ++dispatchDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{dispatchDepth_};
  // Windows closed meanwhile are freed when the outermost dispatch has shown the result.
  const DeferredRelease::Dispatch dispatch(release_);
  input();
  SyncAll();
}

// Takes the window over and closes its host at once, but keeps the object alive, since the caller
// may be one of the window's own handlers.
void QtDesktop::DeleteLater(std::unique_ptr<Window> window) {
  if (window == nullptr) return;
  if (QtWindowHost* host = HostOf(*window)) host->Close();
  release_.Hold(std::move(window));
}

void QtDesktop::ChildClosed(WindowId parent) {
  QtWindowHost* owner = HostOf(parent);
  if (owner == nullptr) return;
  owner->Dispatch([](Window& w) { WindowInput::ChildClosed(w); });
}

// Gathers several requests into one sync on the next turn of the event loop. Within a dispatch
// nothing is scheduled, as Dispatch syncs at its end.
void QtDesktop::ScheduleSync() {
  if (dispatchDepth_ > 0 || syncPending_) return;
  syncPending_ = true;
  // The desktop's own context: a sync still pending when the desktop goes is dropped with it.
  QTimer::singleShot(0, &timerContext_, [this] {
    // Cleared before the sync, so that a request arriving after this point can be scheduled again.
    syncPending_ = false;
    SyncAll();
  });
}

// Walks a copy, as a sync may add or remove hosts; the search in the live list skips a host that
// has been forgotten since, whose pointer may no longer be valid.
void QtDesktop::SyncAll() {
  const std::vector<QtWindowHost*> hosts = hosts_;
  for (QtWindowHost* host : hosts) {
    if (std::find(hosts_.begin(), hosts_.end(), host) != hosts_.end()) host->Sync();
  }
}

// Shows the dialog and returns its end code once it has ended, or 0 at once if it is already open.
// The end state is reset first, so that a dialog object used before does not count as ended
// already.
int QtDesktop::RunModal(Window& dialog, WindowId owner, const OpenOptions& options) {
  if (HostOf(dialog) != nullptr) return 0;
  WindowInput::ResetEnd(dialog);
  QWidget* ownerWidget = OwnerWidget(owner);
  if (ownerWidget == nullptr) ownerWidget = QApplication::activeWindow();
  // A font size in the options wins over the template's, and the result is at least 1: options 0
  // and template 8 give 8.
  auto* host = new QtWindowHost(*this, dialog, nextId_++, QtWindowHost::Role::Modal, ownerWidget,
                                std::max(1, options.FontPoints > 0 ? options.FontPoints
                                                                   : dialog.Template().FontPoints));
  hosts_.push_back(host);
  QPointer<QtWindowHost> guard(host);

  Dispatch([&dialog] { WindowInput::Open(dialog); });
  int code = dialog.EndCode();
  // The dialog may end itself while opening; then it is never run, and the code read just above is
  // the result.
  if (guard && guard->Target() != nullptr && !dialog.HasEnded()) {
    code = guard->Exec();
  }
  // The host may have been deleted while the dialog ran, so it is closed and deleted only if it
  // still exists.
  if (guard) {
    guard->Close();
    delete guard.data();
  }
  SyncAll();
  return code;
}

void QtDesktop::OpenModeless(Window& window, WindowId owner, const OpenOptions& options) {
  if (HostOf(window) != nullptr) return;
  WindowInput::ResetEnd(window);
  // A child goes into its owner's workspace; an owner without one gets a window above it.
  QtWindowHost* ownerHost = HostOf(owner);
  // Without an owner it is a main window, otherwise a modeless one; the Child role needs both an
  // owner with a workspace and a request for that place.
  auto role = owner == kNoWindow ? QtWindowHost::Role::Main : QtWindowHost::Role::Modeless;
  QWidget* ownerWidget = OwnerWidget(owner);
  if (ownerHost != nullptr && ownerHost->Workspace() != nullptr &&
      options.Place == WindowPlace::Child) {
    role = QtWindowHost::Role::Child;
    ownerWidget = ownerHost->Workspace();
  }
  auto* host = new QtWindowHost(*this, window, nextId_++, role, ownerWidget,
                                std::max(1, options.FontPoints > 0 ? options.FontPoints
                                                                   : window.Template().FontPoints),
                                options.Room);
  if (role == QtWindowHost::Role::Child) host->SetParentWindow(owner);
  hosts_.push_back(host);
  QPointer<QtWindowHost> guard(host);
  Dispatch([&window] { WindowInput::Open(window); });
  // Shown only after the Open input has been handled, and not at all if that closed the window.
  if (guard && guard->Target() != nullptr) guard->Show();
}

void QtDesktop::ArrangeChildren(WindowId owner, ChildArrangement how) {
  if (QtWindowHost* host = HostOf(owner)) host->Arrange(how);
}

std::optional<WindowPlacement> QtDesktop::PlacementOf(const Window& window) const {
  QtWindowHost* host = HostOf(window);
  return host != nullptr ? host->Placement() : std::nullopt;
}

int QtDesktop::RunEventLoop() {
  // Quit may be called before the loop starts, when Qt's exit has no effect; the kept code makes
  // this return at once.
  if (quitCode_) return *quitCode_;
  return QApplication::exec();
}

void QtDesktop::Quit(int exitCode) {
  quitCode_ = exitCode;
  QCoreApplication::exit(exitCode);
}

MessageAnswer QtDesktop::ShowMessageBox(const MessageBoxRequest& request) {
  QtWindowHost* owner = HostOf(request.Owner);
  std::optional<ControlColors> colors;
  // The owner chooses the colours, so a box without one keeps the platform's.
  if (owner != nullptr && owner->Target() != nullptr) {
    colors = owner->Target()->ColorsFor(ColorTarget::MessageBox, kNoControl);
  }
  std::unique_ptr<QMessageBox> box =
      BuildMessageBox(request, owner != nullptr ? owner->Top() : QApplication::activeWindow(), colors);
  StaysShown staysShown;
  box->installEventFilter(&staysShown);
  const int pressed = box->exec();
  QAbstractButton* clicked = box->clickedButton();
  // AnswerFor expects a standard button's value. When no button was clicked, the result of exec is
  // passed on, and AnswerFor falls back on the button set if it matches none.
  const int button = clicked != nullptr ? static_cast<int>(box->standardButton(clicked)) : pressed;
  SyncAll();
  return AnswerFor(button, request.Buttons);
}

std::optional<std::string> QtDesktop::ChooseFileToOpen(const FileDialogRequest& request) {
  const QString title =
      request.Title.empty() ? QStringLiteral("Open") : QString::fromStdString(request.Title);
  QFileDialog dialog(OwnerWidget(request.Owner), title, QString::fromStdString(request.InitialPath),
                     CaseBlindFilter(request.Filter));
  // A typed name that does not exist yet is taken as it stands (with the default extension).
  dialog.setFileMode(request.MustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Added only to a name without a suffix: with "MEC", a typed "army" becomes "army.MEC".
  dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExtension));
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  SyncAll();
  if (!accepted) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

void QtDesktop::AddHelpFolder(const std::string& folder) {
  // Put in front, so the folder added last is searched first, ahead of the program's own.
  helpFolders_.insert(helpFolders_.begin(), QString::fromStdString(folder));
}

QString QtDesktop::FindHelpFile(const std::string& helpFile) const {
  const QString name = QString::fromStdString(helpFile);
  // An absolute path stands or falls by itself. A relative one is tried against the working
  // directory, then in each help folder; an empty result means it was not found.
  if (QFileInfo(name).isAbsolute()) return QFileInfo::exists(name) ? name : QString();
  if (QFileInfo::exists(name)) return QFileInfo(name).absoluteFilePath();
  for (const QString& folder : helpFolders_) {
    const QString candidate = QDir(folder).filePath(name);
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  }
  return QString();
}

void QtDesktop::ShowHelpIndex(const std::string& helpFile) {
  const QString path = FindHelpFile(helpFile);
  // Made on first use and then kept: closing the viewer only hides it, so a later call shows the
  // same window again.
  if (help_ == nullptr) help_ = new HelpViewer();
  if (path.isEmpty() || !help_->Open(path)) {
    ShowMessageBox({.Owner = kNoWindow,
                    .Text = "The help file " + helpFile + " could not be found or read.",
                    .Caption = "Help",
                    .Icon = MessageIcon::Exclamation,
                    .Buttons = MessageButtons::Ok});
    return;
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

// Calls nest, and only the outermost pair touches the cursor: after true, true, false, false it is
// set by the first and restored by the fourth. A false too many is ignored, so the depth never
// goes below zero.
void QtDesktop::SetBusyCursor(bool busy) {
  if (busy) {
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  if (busyDepth_ == 0) return;
  if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
}

// Null or not, the job passes to the caller, after the windows have been synced.
std::unique_ptr<PrintJob> QtDesktop::ChoosePrinter(const PrintDialogRequest& request) {
  std::unique_ptr<PrintJob> job = RunPrintDialog(request, OwnerWidget(request.Owner));
  SyncAll();
  return job;
}

QWidget* QtDesktop::WidgetOf(const Window& window) const {
  QtWindowHost* host = HostOf(window);
  return host != nullptr ? host->Top() : nullptr;
}

QWidget* QtDesktop::ControlWidget(const Window& window, int id) const {
  QtWindowHost* host = HostOf(window);
  return host != nullptr ? host->ControlWidget(id) : nullptr;
}

// Draws the window's top widget into a pixmap, so it need not be uncovered on screen. False when
// the window has no host or the file cannot be written.
bool QtDesktop::SaveScreenshot(const Window& window, const std::string& pngPath) const {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  return widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace torva
