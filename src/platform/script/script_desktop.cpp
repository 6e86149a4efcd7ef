/*
 * Stands in for the user and the display while windows are under test. Expectations wait in
 * script_, and each message box, dialog, file dialog or print dialog that comes up takes the front
 * one and is answered from it; a mismatch goes through Fail. They must therefore be queued before
 * the code that shows those boxes runs. An open window has an entry in windows_ from Register to
 * Forget, while zOrder_ and modals_ point at the same windows for stacking and nesting. Repaint
 * requests only set a flag, which PaintPending later turns into drawing on the window's text grid.
 */
#include "platform/script/script_desktop.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "platform/script/driver.h"
#include "platform/window_input.h"

namespace torva {
namespace {

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return "no icon";
    case MessageIcon::Error: return "error icon";
    case MessageIcon::Question: return "question icon";
    case MessageIcon::Information: return "information icon";
    case MessageIcon::Exclamation: return "exclamation icon";
  }
  return "?";
}

const char* ButtonsName(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return "OK";
    case MessageButtons::OkCancel: return "OK/Cancel";
    case MessageButtons::YesNo: return "Yes/No";
    case MessageButtons::YesNoCancel: return "Yes/No/Cancel";
  }
  return "?";
}

const char* AnswerName(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Cancel: return "Cancel";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
  }
  return "?";
}

// Lets ShowMessageBox refuse a script that presses a button the box lacks, such as Yes on a box
// with only OK.
bool Offers(MessageButtons buttons, MessageAnswer answer) {
  switch (buttons) {
    case MessageButtons::Ok: return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel: return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    case MessageButtons::YesNoCancel: return answer != MessageAnswer::Ok;
  }
  return false;
}

// The answer that loses nothing, for a box nobody expected.
MessageAnswer SafestAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    // The two sets left, OK/Cancel and Yes/No/Cancel, both have a Cancel button.
    default: return MessageAnswer::Cancel;
  }
}

// The expected Answer takes no part here; ShowMessageBox checks it afterwards with Offers. An
// expectation with Text "Save?" and a question icon matches whatever the caption, buttons and
// owner are, but not the text "Save".
bool Matches(const ExpectedMessage& expected, const MessageBoxRequest& box) {
  return expected.Text == box.Text && (!expected.Caption || *expected.Caption == box.Caption) &&
         (!expected.Icon || *expected.Icon == box.Icon) &&
         (!expected.Buttons || *expected.Buttons == box.Buttons) &&
         (!expected.Owner || *expected.Owner == box.Owner);
}

}  // namespace

std::string Describe(const MessageBoxRequest& box) {
  return "message box \"" + box.Text + "\" (caption \"" + box.Caption + "\", " +
         IconName(box.Icon) + ", " + ButtonsName(box.Buttons) + ", owner " +
         std::to_string(box.Owner) + ")";
}

// Names only the fields that would be compared: Text "Save?" with Answer Yes and nothing else
// reads: message box "Save?" answered Yes.
std::string Describe(const ExpectedMessage& box) {
  std::string text = "message box \"" + box.Text + "\"";
  if (box.Caption) text += ", caption \"" + *box.Caption + "\"";
  if (box.Icon) text += std::string(", ") + IconName(*box.Icon);
  if (box.Buttons) text += std::string(", ") + ButtonsName(*box.Buttons);
  if (box.Owner) text += ", owner " + std::to_string(*box.Owner);
  return text + " answered " + AnswerName(box.Answer);
}

std::string ScriptDesktop::Describe(const Expectation& expectation) {
  switch (expectation.What) {
    // The namespace must be spelled out, because the member Describe hides the free functions of
    // that name.
    case Expectation::Kind::Message: return torva::Describe(expectation.Message);
    case Expectation::Kind::Dialog: return "dialog \"" + expectation.DialogName + "\"";
    case Expectation::Kind::FileDialog: return "file dialog";
    case Expectation::Kind::PrintDialog:
      return expectation.Printer != nullptr ? "print dialog (" + std::to_string(expectation.Copies) + " copies)"
                                            : "print dialog (cancelled)";
  }
  return "?";
}

ScriptDesktop::ScriptDesktop()
    : onFailure_([](const std::string& message) { throw ScriptFailure(message); }) {
  // A window that addresses a control its template lacks has a fault: the test fails and says so.
  Window::SetUnknownControlHandler([this](const Window& window, int id, const char* operation) {
    Fail(std::string(operation) + " on control " + std::to_string(id) + ", which window \"" +
         window.Template().Name + "\" does not have");
  });
}

// The unknown-control handler captures this, so it is replaced first. The loop dereferences each
// Target, so a window must leave windows_ (through Forget or Detach) before it is freed.
ScriptDesktop::~ScriptDesktop() {
  Window::SetUnknownControlHandler({});
  for (const OpenWindow& open : windows_) WindowInput::Detach(*open.Target);
  // While an exception is unwinding, expectations left over are likely just its result; reporting
  // them here could abort and hide the first failure.
  if (script_.empty() || std::uncaught_exceptions() > 0) return;
  try {
    // A destructor may not let an exception out, hence the catch. With a failure handler that
    // returns, Finish comes back normally and nothing is aborted.
    Finish();
  } catch (const std::exception& failure) {
    // Nobody can catch a failure thrown from here: say it and stop, rather than pass quietly.
    std::cerr << "scripted desktop: " << failure.what() << '\n';
    std::abort();
  }
}

void ScriptDesktop::ExpectMessage(ExpectedMessage expected) {
  // The values are matched to Expectation's fields by position, here and in the methods below, so
  // reordering those fields means changing all of these lists.
  Expectation e{Expectation::Kind::Message, std::move(expected), {}, {}, {}};
  script_.push_back(std::move(e));
}

void ScriptDesktop::ExpectDialog(std::string templateName, DialogScript script) {
  Expectation e{Expectation::Kind::Dialog, {}, std::move(templateName), std::move(script), {}};
  script_.push_back(std::move(e));
}

void ScriptDesktop::ExpectFileDialog(std::optional<std::string> chosen) {
  Expectation e{Expectation::Kind::FileDialog, {}, {}, {}, std::move(chosen)};
  script_.push_back(std::move(e));
}

void ScriptDesktop::ExpectPrintDialog(int copies, DrawDevice& device) {
  // Only the device's address is kept, so the device must outlive both the expectation and the
  // print job made from it.
  Expectation e{Expectation::Kind::PrintDialog, {}, {}, {}, {}, copies, &device};
  script_.push_back(std::move(e));
}

void ScriptDesktop::ExpectPrintDialogCancelled() {
  // The null printer is what marks the dialog as cancelled; the 0 copies are never read.
  Expectation e{Expectation::Kind::PrintDialog, {}, {}, {}, {}, 0, nullptr};
  script_.push_back(std::move(e));
}

void ScriptDesktop::Finish() {
  if (script_.empty()) return;
  std::string message = "expected but never shown:";
  for (const Expectation& e : script_) message += "\n  " + Describe(e);
  // Cleared before Fail, which throws by default. Otherwise the destructor would find the same
  // expectations and report them a second time.
  script_.clear();
  Fail(message);
}

// The handler must be callable: Fail invokes it without a check.
void ScriptDesktop::SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

// May return or throw, depending on the handler, so callers put their state in order first and
// still need a result to give back afterwards.
void ScriptDesktop::Fail(const std::string& message) { onFailure_(message); }

// Puts the expectation back at the front before Fail can throw. If dialog "About" is expected and
// a box "Save?" comes up, the box is reported and "About" is still next.
void ScriptDesktop::Unexpected(const std::string& shown, std::optional<Expectation> next) {
  std::string message = "unexpected " + shown;
  message += next ? " (the script expected " + Describe(*next) + ")" : " (the script expected nothing more)";
  // What the surprise did not take is still owed.
  if (next) script_.push_front(std::move(*next));
  Fail(message);
}

// The expectation leaves the queue before it is acted on. A dialog's script can thus show a box
// that takes the following expectation, not the dialog's own.
std::optional<ScriptDesktop::Expectation> ScriptDesktop::Take() {
  if (script_.empty()) return std::nullopt;
  Expectation e = std::move(script_.front());
  script_.pop_front();
  return e;
}

std::vector<Window*> ScriptDesktop::OpenWindows() const {
  std::vector<Window*> result;
  for (const OpenWindow& open : windows_) result.push_back(open.Target);
  return result;
}

Window* ScriptDesktop::TopWindow() const { return zOrder_.empty() ? nullptr : zOrder_.back(); }

Window* ScriptDesktop::FindWindow(WindowId id) const {
  for (const OpenWindow& open : windows_) {
    if (open.Target->Id() == id) return open.Target;
  }
  return nullptr;
}

bool ScriptDesktop::IsOpen(const Window* window) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [window](const OpenWindow& open) { return open.Target == window; });
}

Window* ScriptDesktop::CurrentModal() const { return modals_.empty() ? nullptr : modals_.back(); }

WindowId ScriptDesktop::OwnerOf(const Window& window) const {
  for (const OpenWindow& open : windows_) {
    if (open.Target == &window) return open.Owner;
  }
  return kNoWindow;
}

bool ScriptDesktop::IsChild(const Window& window) const {
  for (const OpenWindow& open : windows_) {
    if (open.Target == &window) return open.Child;
  }
  return false;
}

WorkspaceRoom ScriptDesktop::RoomOf(const Window& window) const {
  for (const OpenWindow& open : windows_) {
    if (open.Target == &window) return open.Room;
  }
  return {};
}

// 0 means the window is not open.
int ScriptDesktop::FontPointsOf(const Window& window) const {
  for (const OpenWindow& open : windows_) {
    if (open.Target == &window) return open.FontPoints;
  }
  return 0;
}

ScriptDesktop::OpenWindow* ScriptDesktop::Find(const Window& window) {
  for (OpenWindow& open : windows_) {
    if (open.Target == &window) return &open;
  }
  return nullptr;
}

const ScriptDesktop::OpenWindow* ScriptDesktop::Find(const Window& window) const {
  for (const OpenWindow& open : windows_) {
    if (open.Target == &window) return &open;
  }
  return nullptr;
}

// Null for a window that is closed or does not draw. The grid belongs to the window's entry: the
// next painting clears and reuses it, and it goes when the window is forgotten, so don't keep the
// pointer.
const TextGridDevice* ScriptDesktop::Picture(const Window& window) {
  PaintPending();
  const OpenWindow* open = Find(window);
  return open != nullptr ? open->Screen.get() : nullptr;
}

int ScriptDesktop::PaintCount(const Window& window) {
  PaintPending();
  const OpenWindow* open = Find(window);
  return open != nullptr ? open->Paints : 0;
}

// The size a window's client area starts with: the screen when maximised, else what it asked for.
static ClientArea StartingClient(const Window& window) {
  if (window.GetShowState() == ShowState::Maximized) return {ScriptDesktop::ScreenSize().Width, ScriptDesktop::ScreenSize().Height};
  const std::optional<WindowGeometry> geometry = window.Geometry();
  // A width or height of zero or less counts as no size: 300 by 0 falls through to the default
  // ClientArea.
  if (geometry && geometry->Width > 0 && geometry->Height > 0) return {geometry->Width, geometry->Height};
  return {};
}

void ScriptDesktop::ResizeClient(Window& window, ClientArea size) {
  OpenWindow* open = Find(window);
  if (open == nullptr) {
    Fail("resize window \"" + window.Template().Name + "\": it is not open");
    return;
  }
  // An unchanged size neither tells the window nor causes a painting.
  if (open->Client == size) return;
  open->Client = size;
  // The new size is stored first, so a window asking for its client size meanwhile gets it. What
  // runs here may open or close windows, which can leave the pointer into windows_ dangling; the
  // entry is looked up again afterwards.
  WindowInput::Resize(window, size);
  // A drawing window is drawn again whole when its size changes.
  if (OpenWindow* still = Find(window)) still->PaintDue = true;
}

void ScriptDesktop::PaintPending() {
  // A painting may not open anything, so the list stays as it is while it runs.
  for (OpenWindow& open : windows_) {
    if (!open.PaintDue) continue;
    // Cleared before painting, so a repaint requested during the painting stays pending for the
    // next pass.
    open.PaintDue = false;
    if (!HasFlag(open.Target->Template().Flags, WindowFlags::Draws)) continue;
    if (!open.Screen) open.Screen = std::make_shared<TextGridDevice>();
    open.Screen->Clear();
    ++open.Paints;
    // Each of these lists only grows, by one entry for each thing shown, so a changed sum after
    // the painting means that something was asked during it.
    const std::size_t before = boxes_.size() + dialogsShown_.size() + fileDialogs_.size() + printDialogs_.size();
    WindowInput::Paint(*open.Target, *open.Screen);
    if (boxes_.size() + dialogsShown_.size() + fileDialogs_.size() + printDialogs_.size() != before)
      Fail("window \"" + open.Target->Template().Name + "\" asked something while it painted");
  }
}

ClientArea ScriptDesktop::ClientSize(const Window& window) const {
  const OpenWindow* open = Find(window);
  return open != nullptr ? open->Client : ClientArea{};
}

// Only marks the window: three calls before the next PaintPending give one painting.
void ScriptDesktop::Repaint(Window& window) {
  if (OpenWindow* open = Find(window)) open->PaintDue = true;
}

WindowId ScriptDesktop::Register(Window& window, WindowId owner, const OpenOptions& options,
                                 bool modal) {
  const WindowId id = nextId_++;
  // A size of zero or less means none was asked: 0 with a template size of 8 gives 8.
  const int points = options.FontPoints > 0 ? options.FontPoints : window.Template().FontPoints;
  WindowInput::Attach(window, this, id);
  // A modal dialog or a window without an owner is never a child, whatever place was asked for.
  const bool child = !modal && owner != kNoWindow && options.Place == WindowPlace::Child;
  // The closing true is PaintDue: a new window owes its first painting.
  windows_.push_back({&window, owner, points, modal, child, options.Room, StartingClient(window), true});
  zOrder_.push_back(&window);
  return id;
}

// Leaves modals_ alone; RunModal's Unwind and Detach clear that. Pointers from Find may no longer
// be valid after this.
void ScriptDesktop::Forget(Window& window) {
  WindowInput::Detach(window);
  std::erase_if(windows_, [&window](const OpenWindow& open) { return open.Target == &window; });
  std::erase(zOrder_, &window);
}

// Runs no event loop: the expectation's script plays the whole dialog inside this call, and nested
// dialogs simply nest the calls.
int ScriptDesktop::RunModal(Window& dialog, WindowId owner, const OpenOptions& options) {
  if (IsOpen(&dialog)) {
    Fail("dialog \"" + dialog.Template().Name + "\" is already open");
    return kUnexpectedDialogCode;
  }
  // Must precede Open, since HasEnded is read right after it and has to speak of this run.
  WindowInput::ResetEnd(dialog);
  Register(dialog, owner, options, true);
  modals_.push_back(&dialog);
  // Cleans up on every way out, including a ScriptFailure thrown by the script. The IsOpen check
  // covers a dialog that Detach has already removed.
  struct Unwind {
    ScriptDesktop& desktop;
    Window& dialog;
    ~Unwind() {
      std::erase(desktop.modals_, &dialog);
      if (desktop.IsOpen(&dialog)) desktop.Forget(dialog);
    }
  } unwind{*this, dialog};

  WindowInput::Open(dialog);
  if (dialog.HasEnded() || !IsOpen(&dialog)) return dialog.EndCode();

  const std::string& name = dialog.Template().Name;
  dialogsShown_.push_back(name);
  std::optional<Expectation> e = Take();
  if (!e || e->What != Expectation::Kind::Dialog || e->DialogName != name) {
    Unexpected("dialog \"" + name + "\"", std::move(e));
    return kUnexpectedDialogCode;
  }
  Driver driver(*this, dialog);
  if (e->Script) e->Script(driver);
  // Nothing else could end the dialog once its script has returned, so waiting is no option. An
  // empty script ends up here too.
  if (!dialog.HasEnded()) {
    Fail("dialog \"" + name + "\" is still open after its script");
    return kUnexpectedDialogCode;
  }
  return dialog.EndCode();
}

void ScriptDesktop::OpenModeless(Window& window, WindowId owner, const OpenOptions& options) {
  if (IsOpen(&window)) return;
  WindowInput::ResetEnd(window);
  Register(window, owner, options, false);
  WindowInput::Open(window);
}

void ScriptDesktop::ArrangeChildren(WindowId, ChildArrangement how) { arrangements_.push_back(how); }

std::optional<WindowPlacement> ScriptDesktop::PlacementOf(const Window& window) const {
  if (Find(window) == nullptr || !window.Geometry()) return std::nullopt;
  return WindowPlacement{*window.Geometry(), window.GetShowState() == ShowState::Maximized};
}

// Returns at once, with the code of the last Quit or 0, because user actions come from the test
// and not from a loop.
int ScriptDesktop::RunEventLoop() { return quitCode_.value_or(0); }

void ScriptDesktop::Quit(int exitCode) { quitCode_ = exitCode; }

MessageAnswer ScriptDesktop::ShowMessageBox(const MessageBoxRequest& request) {
  // Recorded before it is checked, so MessageBoxes lists unexpected boxes as well.
  boxes_.push_back(request);
  std::optional<Expectation> e = Take();
  if (!e || e->What != Expectation::Kind::Message || !Matches(e->Message, request)) {
    Unexpected(torva::Describe(request), std::move(e));
    return SafestAnswer(request.Buttons);
  }
  // The expectation is used up here even though its answer is refused; only Unexpected puts one
  // back.
  if (!Offers(request.Buttons, e->Message.Answer)) {
    Fail(std::string("the script answers ") + AnswerName(e->Message.Answer) + " to " +
         torva::Describe(request) + ", which has no such button");
    return SafestAnswer(request.Buttons);
  }
  return e->Message.Answer;
}

std::optional<std::string> ScriptDesktop::ChooseFileToOpen(const FileDialogRequest& request) {
  fileDialogs_.push_back(request);
  std::optional<Expectation> e = Take();
  if (!e || e->What != Expectation::Kind::FileDialog) {
    Unexpected("file dialog \"" + request.Title + "\"", std::move(e));
    return std::nullopt;
  }
  return e->Chosen;
}

std::unique_ptr<PrintJob> ScriptDesktop::ChoosePrinter(const PrintDialogRequest& request) {
  printDialogs_.push_back(request);
  std::optional<Expectation> e = Take();
  if (!e || e->What != Expectation::Kind::PrintDialog) {
    Unexpected("print dialog", std::move(e));
    return nullptr;
  }
  if (e->Printer == nullptr) return nullptr;
  struct ScriptedJob : PrintJob {
    ScriptedJob(int copies, DrawDevice& device) : copies_(copies), device_(device) {}
    int Copies() const override { return copies_; }
    DrawDevice& Device() override { return device_; }
    int copies_;
    DrawDevice& device_;
  };
  return std::make_unique<ScriptedJob>(e->Copies, *e->Printer);
}

void ScriptDesktop::ShowHelpIndex(const std::string& helpFile) { help_.push_back(helpFile); }

void ScriptDesktop::SetBusyCursor(bool busy) {
  ++busyRequests_;
  // Never drops below 0, so an extra off does not cancel a later on: on, on, off leaves 1, still
  // busy.
  busyDepth_ = std::max(0, busyDepth_ + (busy ? 1 : -1));
}

void ScriptDesktop::StateChanged(Window&) {}

// Nothing to do: RunModal asks the dialog itself, through HasEnded and EndCode, once the script
// returns.
void ScriptDesktop::EndDialog(Window&, int) {}

void ScriptDesktop::Destroy(Window& window) {
  const bool modal = std::find(modals_.begin(), modals_.end(), &window) != modals_.end();
  if (modal) {
    // A dialog destroyed while it runs ends it; RunModal forgets it on the way out.
    if (!window.HasEnded()) window.EndDialog(0);
    return;
  }
  // Both are read before Forget, which removes the entry that holds them.
  const bool child = IsChild(window);
  const WindowId owner = OwnerOf(window);
  Forget(window);
  if (!child) return;
  if (Window* parent = FindWindow(owner)) {
    // Windows the parent hands to DeleteLater while it is being told are kept until this action,
    // or an outer one, ends.
    const auto acting = Acting();
    WindowInput::ChildClosed(*parent);
  }
}

void ScriptDesktop::DeleteLater(std::unique_ptr<Window> window) {
  // A window waiting to be freed no longer counts as open, so FindWindow and PaintPending don't
  // reach it.
  if (window != nullptr && IsOpen(window.get())) Forget(*window);
  release_.Hold(std::move(window));
}

void ScriptDesktop::BringToTop(Window& window) {
  if (!IsOpen(&window)) return;
  std::erase(zOrder_, &window);
  zOrder_.push_back(&window);
}

// Unlike Destroy, this neither ends a dialog nor tells a parent. Leaving modals_ and windows_
// together means RunModal's cleanup won't touch the window again.
void ScriptDesktop::Detach(Window& window) {
  std::erase(modals_, &window);
  Forget(window);
}

}  // namespace torva
