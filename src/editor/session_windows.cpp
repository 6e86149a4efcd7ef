/*
 * Opens, tracks and closes the design windows. owned_ holds the window objects, while sessionList_
 * and active_ only point at them, so both must let go of a window before Release gives it up.
 * Activation goes through ActivateSessionWindow, which turns down a minimised window while another
 * one is shown. CloseSession asks about unsaved changes first and then takes the window apart in a
 * fixed order.
 */
#include "editor/session_windows.h"

#include <algorithm>

#include "editor/edit_session_window.h"
#include "editor/heat_sink_box.h"
#include "model/mech_edit_session.h"
#include "platform/desktop.h"

namespace torva {
namespace {

constexpr int kCascadeStep = 20;
constexpr int kCascadeWidth = 600;
constexpr int kCascadeHeight = 200;

constexpr const char* kCancelQuestion = "You are about to CANCEL and lose any changes you may have made.";
constexpr const char* kCancelCaption = "CANCEL button";

bool IsMinimized(const EditSessionWindow& window) { return window.GetShowState() == ShowState::Minimized; }

}  // namespace

// The placer is given the member settings_, because the parameter has been moved from by then.
SessionWindows::SessionWindows(Desktop& desktop, const std::string& currentMechFile, EditorSettings settings)
    : desktop_(desktop),
      currentMechFile_(currentMechFile),
      settings_(std::move(settings)),
      heatSinkPlacer_(std::make_unique<DialogHeatSinkPlacer>(desktop_, settings_)) {}

SessionWindows::~SessionWindows() {
  // The plain pointers go first, so that none is left to a destroyed window while the others are
  // closing.
  sessionList_.clear();
  active_ = nullptr;
  // Each window object closes what shows it as it goes.
  owned_.clear();
}

EditSessionWindow* SessionWindows::CreateSessionWindow(WindowId parent, SessionKind kind,
                                                       const NameKey& designKey) {
  auto window = std::make_unique<EditSessionWindow>(*this, kind, designKey);
  EditSessionWindow& opened = *window;
  // Owned before it opens, so that Release can find it if opening fails. Moving the pointer does
  // not move the window, and the reference stays good.
  owned_.push_back(std::move(window));
  OpenOptions options;
  options.FontPoints = settings_.EditWindowSize();
  options.Place = WindowPlace::Child;
  desktop_.OpenModeless(opened, parent, options);
  if (opened.IsOpen()) return &opened;
  // The window gave up while it was being set up and has taken itself off the list.
  Release(opened);
  return nullptr;
}

bool SessionWindows::CloseSession(EditSessionWindow& window) {
  if (window.HasSession() && window.Session().Changed) {
    MessageBoxRequest question;
    question.Owner = window.Id();
    question.Text = kCancelQuestion;
    question.Caption = kCancelCaption;
    question.Icon = MessageIcon::Question;
    question.Buttons = MessageButtons::YesNo;
    if (desktop_.ShowMessageBox(question) != MessageAnswer::Yes) return false;
  }
  // The order matters: another window becomes active while this one still exists, sessionEnding_
  // sees the session before ReleaseSession, and the object is given up last.
  RemoveSessionWindow(window);
  window.Destroy();
  if (sessionEnding_ && window.HasSession()) sessionEnding_(window.Session());
  window.ReleaseSession();
  Release(window);
  return true;
}

bool SessionWindows::AnyChanged() const {
  return std::any_of(sessionList_.begin(), sessionList_.end(),
                     [](const EditSessionWindow* w) { return w->HasSession() && w->Session().Changed; });
}

void SessionWindows::AddSessionWindow(EditSessionWindow& window) {
  if (std::find(sessionList_.begin(), sessionList_.end(), &window) != sessionList_.end()) return;
  sessionList_.push_back(&window);
  ListChanged();
}

void SessionWindows::RemoveSessionWindow(EditSessionWindow& window) {
  // Erased first, so that FirstShown cannot pick the window being closed. The active mark is then
  // dealt out afresh even if another window had it: to the first shown one, or to the front of the
  // list when all are minimised.
  std::erase(sessionList_, &window);
  if (active_ != nullptr) active_->SetActiveMark(false);
  active_ = nullptr;
  if (EditSessionWindow* next = FirstShown()) {
    ActivateSessionWindow(*next);
  } else if (!sessionList_.empty()) {
    ActivateSessionWindow(*sessionList_.front());
  }
  ListChanged();
}

void SessionWindows::ActivateSessionWindow(EditSessionWindow& window) {
  if (active_ == &window) return;
  // A minimised window in front of a shown one would have Save and Close act on a design the
  // user does not see.
  if (IsMinimized(window) && FirstShown(&window) != nullptr) return;
  if (active_ != nullptr) active_->SetActiveMark(false);
  active_ = &window;
  window.SetActiveMark(true);
  window.BringToTop();
  ListChanged();
}

void SessionWindows::ShowStateChanged(EditSessionWindow& window) {
  if (!IsMinimized(window)) {
    ActivateSessionWindow(window);
    return;
  }
  // Minimising a window that is not active changes nothing, and the active one stays active if no
  // other is shown.
  if (active_ != &window) return;
  EditSessionWindow* shown = FirstShown(&window);
  if (shown == nullptr) return;
  window.SetActiveMark(false);
  active_ = nullptr;
  ActivateSessionWindow(*shown);
}

EditSessionWindow* SessionWindows::NextSessionWindow() const {
  if (sessionList_.empty()) return nullptr;
  const auto at = std::find(sessionList_.begin(), sessionList_.end(), active_);
  // With no active window the search starts from the last position, so the first step wraps round
  // to the front of the list.
  const std::size_t start = at == sessionList_.end() ? sessionList_.size() - 1
                                                     : static_cast<std::size_t>(at - sessionList_.begin());
  const bool anyShown = FirstShown() != nullptr;
  // With three windows and the second active, the third is tried, then the first, then the second
  // itself. Minimised ones are passed over unless all are minimised.
  for (std::size_t step = 1; step <= sessionList_.size(); ++step) {
    EditSessionWindow* candidate = sessionList_[(start + step) % sessionList_.size()];
    if (!anyShown || !IsMinimized(*candidate)) return candidate;
  }
  return nullptr;
}

EditSessionWindow* SessionWindows::FirstShown(const EditSessionWindow* except) const {
  for (EditSessionWindow* window : sessionList_) {
    if (window != except && !IsMinimized(*window)) return window;
  }
  return nullptr;
}

// X and Y wrap separately: counting from 0, 0, the tenth window opens at 180, 180 and the eleventh
// at 200, 0.
CascadePosition SessionWindows::TakeCascadePosition() {
  const CascadePosition here = cascade_;
  cascade_.X += kCascadeStep;
  cascade_.Y += kCascadeStep;
  if (cascade_.X >= kCascadeWidth) cascade_.X = 0;
  if (cascade_.Y >= kCascadeHeight) cascade_.Y = 0;
  return here;
}

// The close may come from the window's own handler or from inside a dialog it runs: the desktop
// frees the object once every handler has returned.
void SessionWindows::Release(EditSessionWindow& window) {
  const auto it = std::find_if(owned_.begin(), owned_.end(), [&window](const auto& w) { return w.get() == &window; });
  if (it == owned_.end()) return;
  // Moved out before the erase, which would otherwise destroy the window at once.
  std::unique_ptr<EditSessionWindow> closed = std::move(*it);
  owned_.erase(it);
  desktop_.DeleteLater(std::move(closed));
}

}  // namespace torva
