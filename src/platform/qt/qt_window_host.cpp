#include "platform/qt/qt_window_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QScreen>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <set>

#include "platform/qt/control_paint.h"
#include "platform/qt/qt_desktop.h"
#include "platform/window_input.h"

namespace torva {
namespace {

bool IsPlainEnter(const QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  return enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The frame of a window: its close command and Escape go to the window, which decides; a change
// of minimised or maximised state is told to it.
template <class Base>
class Frame : public Base {
 public:
  Frame(QtWindowHost* host, QWidget* parent) : Base(parent), host_(host) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (host_) host_->FrameCloseRequested();
  }
  void changeEvent(QEvent* event) override {
    Base::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && host_) host_->FrameStateChanged();
  }

  QPointer<QtWindowHost> host_;
};

class DialogFrame : public Frame<QDialog> {
 public:
  using Frame::Frame;
  void reject() override {
    if (host_) host_->FrameEscape();
  }

 protected:
  // Enter goes to the window, which presses its default button, or the focused one, or nothing;
  // never a button Qt would pick on its own.
  void keyPressEvent(QKeyEvent* event) override {
    if (IsPlainEnter(event)) {
      if (host_) host_->FrameEnter();
      return;
    }
    QDialog::keyPressEvent(event);
  }
};

// Enter that reaches the main window itself gives the window's Enter command.
class MainFrame : public Frame<QMainWindow> {
 public:
  using Frame::Frame;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (IsPlainEnter(event)) {
      if (host_) host_->FrameEnter();
      return;
    }
    QMainWindow::keyPressEvent(event);
  }
};
using ChildFrame = Frame<QMdiSubWindow>;

// The client area of a window that draws: a white ground the window paints on, that hears its
// size changes and the keys released while it has the focus.
class DrawingSurface : public QWidget {
 public:
  DrawingSurface(QtWindowHost* host, QWidget* parent) : QWidget(parent), host_(host) {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The painting lays the white ground itself (see RepaintCache), so Qt does not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (host_) host_->SurfacePaint(painter);
    else painter.fillRect(rect(), Qt::white);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (host_) host_->SurfaceResized(size());
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->isAutoRepeat() || !host_) {
      QWidget::keyReleaseEvent(event);
      return;
    }
    host_->SurfaceKeyReleased(event->key());
  }

 private:
  QPointer<QtWindowHost> host_;
};

Key KeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    default: return Key::Other;
  }
}

Qt::CheckState ToCheckState(ControlKind kind, int check) {
  if (kind == ControlKind::ThreeState && check == 2) return Qt::PartiallyChecked;
  return check != 0 ? Qt::Checked : Qt::Unchecked;
}

// Lines are brought up to date one by one, so a list keeps its scroll position.
void ShowLines(QListWidget* list, const std::vector<ListItem>& items) {
  const int count = static_cast<int>(items.size());
  while (list->count() > count) delete list->takeItem(list->count() - 1);
  for (int i = 0; i < count; ++i) {
    const QString text = QString::fromStdString(items[static_cast<std::size_t>(i)].Text);
    if (i < list->count()) {
      if (list->item(i)->text() != text) list->item(i)->setText(text);
    } else {
      list->addItem(text);
    }
  }
}

void ShowLines(QComboBox* combo, const std::vector<ListItem>& items) {
  bool same = combo->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < combo->count(); ++i) {
    same = combo->itemText(i).toStdString() == items[static_cast<std::size_t>(i)].Text;
  }
  if (same) return;
  combo->clear();
  for (const ListItem& item : items) combo->addItem(QString::fromStdString(item.Text));
}

// Whether the window system lets a program place its top-level windows (a Wayland compositor
// does not: there the compositor places them, and the program does not try).
bool CanPlaceTopLevels() { return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

// Minimised children's bars stay above the shown windows, so that none hides under them.
void RaiseMinimisedBars(QMdiArea* area) {
  if (area == nullptr) return;
  for (QMdiSubWindow* child : area->subWindowList()) {
    if (child->isVisible() && child->isMinimized()) child->raise();
  }
}

// A child moved so that it lies inside what the workspace shows, as far as it can: a window
// larger than the workspace keeps its top-left corner in view.
void KeepInsideWorkspace(QMdiSubWindow* child) {
  QMdiArea* area = child != nullptr ? child->mdiArea() : nullptr;
  if (area == nullptr || child->isMinimized() || child->isMaximized()) return;
  const QSize view = area->viewport()->size();
  const QRect at = child->geometry();
  const QPoint inside(std::clamp(at.x(), 0, std::max(0, view.width() - at.width())),
                      std::clamp(at.y(), 0, std::max(0, view.height() - at.height())));
  if (inside != at.topLeft()) child->move(inside);
}

// A top-level window's place kept where some screen shows its corner (a place remembered from a
// screen that is gone is not); else a little inside the primary screen.
QPoint OnSomeScreen(QPoint at) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().adjusted(0, 0, -32, -32).contains(at)) return at;
  }
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->availableGeometry().topLeft() + QPoint(50, 50) : at;
}

// A top-level window's size cut down to what its screen shows from `at` on, keeping room for the
// window manager's title bar.
QSize FittedToScreen(const QWidget& window, QSize size, QPoint at) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return size;
  const QRect free = screen->availableGeometry();
  return size.boundedTo(QSize(free.x() + free.width() - at.x(), free.y() + free.height() - at.y() - 32));
}

// A modal dialog and the windows it blocks shown again after the window manager iconified them.
void RestoreWithOwners(const QPointer<QWidget>& dialog) {
  for (QWidget* window = dialog; window != nullptr;
       window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr) {
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
  }
  if (dialog != nullptr) {
    dialog->raise();
    dialog->activateWindow();
  }
}

}  // namespace

void KeepShown(QWidget* dialog) {
  QTimer::singleShot(0, dialog, [frame = QPointer<QWidget>(dialog)] { RestoreWithOwners(frame); });
}

QtWindowHost::QtWindowHost(QtDesktop& desktop, Window& window, WindowId id, Role role,
                           QWidget* owner, int points, WorkspaceRoom room)
    : desktop_(desktop), window_(&window), id_(id), role_(role), points_(points), room_(room) {
  BuildFrame(owner);
  WindowInput::Attach(window, this, id);
  shown_.resize(built_.Controls.size());
  for (std::size_t i = 0; i < built_.Controls.size(); ++i) Wire(i);
  WatchChildren();
  // A frame Qt deletes on its own (its owner went first) takes the window with it.
  QObject::connect(top_, &QObject::destroyed, this, [this] {
    if (window_ != nullptr) WindowInput::Detach(*window_);
    window_ = nullptr;
    closed_ = true;
    desktop_.Forget(this);
  });
  Sync();
}

QtWindowHost::~QtWindowHost() {
  if (top_ != nullptr) QObject::disconnect(top_, &QObject::destroyed, this, nullptr);
  if (window_ != nullptr) WindowInput::Detach(*window_);
  delete top_.data();
}

void QtWindowHost::BuildFrame(QWidget* owner) {
  const DialogTemplate& layout = window_->Template();
  const WindowFlags flags = layout.Flags;
  Qt::WindowFlags frameFlags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  if (!HasFlag(flags, WindowFlags::NoCloseBox)) frameFlags |= Qt::WindowCloseButtonHint;
  if (HasFlag(flags, WindowFlags::MinimizeBox)) frameFlags |= Qt::WindowMinimizeButtonHint;
  if (HasFlag(flags, WindowFlags::MaximizeBox)) frameFlags |= Qt::WindowMaximizeButtonHint;
  if (role_ == Role::Child) {
    BuildChildFrame(static_cast<QMdiArea*>(owner), frameFlags | Qt::SubWindow);
  } else if (!layout.Menus.empty()) {
    frameFlags |= Qt::Window;
    auto* frame = new MainFrame(this, owner);
    frame->setWindowFlags(frameFlags);
    if (HasFlag(flags, WindowFlags::Draws)) {
      BuildSurface(frame);
    } else {
      // The client area is the workspace where the children live.
      workspace_ = new QMdiArea(frame);
      workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      client_ = workspace_;
      frame->setCentralWidget(workspace_);
    }
    top_ = frame;
  } else {
    frameFlags |= role_ == Role::Modal ? Qt::Dialog : Qt::Window;
    auto* frame = new DialogFrame(this, owner);
    frame->setWindowFlags(frameFlags);
    frame->setSizeGripEnabled(HasFlag(flags, WindowFlags::Resizable));
    client_ = frame;
    dialog_ = frame;
    top_ = frame;
  }
  built_ = BuildControls(layout, points_, client_);
  top_->setFont(client_->font());
  if (!layout.Menus.empty()) BuildMenus();
  if (layout.Width > 0 && layout.Height > 0) {
    if (HasFlag(flags, WindowFlags::Resizable)) {
      client_->setMinimumSize(built_.Client);
      top_->resize(built_.Client);
    } else {
      client_->setFixedSize(built_.Client);
      if (role_ == Role::Child) {
        top_->resize(top_->sizeHint());
      } else if (client_ != top_) {
        top_->setFixedSize(top_->sizeHint());
      }
    }
  }
  top_->setWindowTitle(QString::fromStdString(window_->Caption()));
  shownCaption_ = window_->Caption();
}

// A child is a dialog inside a sub-window of the owner's workspace: the sub-window draws the
// caption (active or inactive), the minimised bar and the close box.
void QtWindowHost::BuildChildFrame(QMdiArea* area, Qt::WindowFlags flags) {
  auto* dialog = new DialogFrame(this, nullptr);
  client_ = dialog;
  dialog_ = dialog;
  auto* frame = new ChildFrame(this, nullptr);
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  frame->setWidget(dialog);
  frame->setWindowFlags(flags);
  frame->setOption(QMdiSubWindow::RubberBandResize, false);
  if (area != nullptr) {
    area->addSubWindow(frame);
    QObject::connect(area, &QMdiArea::subWindowActivated, this,
                     [this](QMdiSubWindow* activated) { SubWindowActivated(activated); });
  }
  top_ = frame;
}

// The workspace activated a child on its own (Ctrl+Tab, a click the filter did not see): the
// window follows, as after a press. Activation the program asked for is not echoed, and nothing
// here asks the window system for anything.
void QtWindowHost::SubWindowActivated(QMdiSubWindow* activated) {
  if (activated == nullptr || activated != top_ || syncing_ || desktop_.activating_ > 0) return;
  FramePressed();
}

// The client size that holds one window of the room's layout with its sub-window frame.
QSize QtWindowHost::RoomSize() const {
  if (room_.Layout == nullptr || workspace_ == nullptr) return {};
  const QSize client = torva::ClientSize(*room_.Layout, EffectivePoints(*room_.Layout, room_.FontPoints));
  QStyleOptionTitleBar title;
  title.initFrom(top_);
  const int titleHeight = top_->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, top_);
  const int border = top_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, top_);
  const int frame = 2 * workspace_->frameWidth();
  // Two cascade steps (of 20 pixels) to spare, so that three cascaded windows fit.
  constexpr int kSpare = 2 * 20;
  return {client.width() + 2 * border + frame + kSpare,
          client.height() + titleHeight + border + frame + kSpare};
}

// The drawing surface with the frame's scroll bars along its right and bottom edges.
void QtWindowHost::BuildSurface(QWidget* frame) {
  auto* area = new QWidget(frame);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  surface_ = new DrawingSurface(this, area);
  grid->addWidget(surface_, 0, 0);
  const WindowFlags flags = window_->Template().Flags;
  if (HasFlag(flags, WindowFlags::HorizontalScrollBar)) {
    frameBars_[0] = new QScrollBar(Qt::Horizontal, area);
    grid->addWidget(frameBars_[0], 1, 0);
  }
  if (HasFlag(flags, WindowFlags::VerticalScrollBar)) {
    frameBars_[1] = new QScrollBar(Qt::Vertical, area);
    grid->addWidget(frameBars_[1], 0, 1);
  }
  for (int i = 0; i < 2; ++i) {
    if (frameBars_[i] == nullptr) continue;
    frameBars_[i]->setFocusPolicy(Qt::NoFocus);  // the keys belong to the surface
    WireScrollBar(frameBars_[i], i == 0 ? kFrameHScrollBar : kFrameVScrollBar);
  }
  static_cast<QMainWindow*>(frame)->setCentralWidget(area);
  surface_->setFocus(Qt::OtherFocusReason);
  client_ = surface_;
}

void QtWindowHost::SurfacePaint(QPainter& painter) {
  if (surface_ == nullptr) return;
  if (window_ == nullptr) {
    painter.fillRect(surface_->rect(), Qt::white);
    return;
  }
  // The sheet is sized from the whole screen, not from the window.
  const QSize screen = surface_->screen() != nullptr ? surface_->screen()->size() : surface_->size();
  surfacePicture_.Paint(painter, surface_->rect(), {screen.width(), screen.height()},
                        [this](DrawDevice& device) { WindowInput::Paint(*window_, device); });
}

void QtWindowHost::SurfaceResized(QSize size) {
  const ClientArea area{size.width(), size.height()};
  Dispatch([area](Window& w) { WindowInput::Resize(w, area); });
  if (surface_ != nullptr) surface_->update();
}

void QtWindowHost::SurfaceKeyReleased(int qtKey) {
  const Key key = KeyOf(qtKey);
  Dispatch([key](Window& w) { WindowInput::KeyUp(w, key); });
}

ClientArea QtWindowHost::ClientSize(const Window&) const {
  const QWidget* area = surface_ != nullptr ? surface_ : client_;
  if (area == nullptr) return {};
  return {area->width(), area->height()};
}

void QtWindowHost::Repaint(Window&) {
  if (surface_ != nullptr) surface_->update();
}

void QtWindowHost::ApplyFrameBars() {
  for (int i = 0; i < 2; ++i) {
    if (frameBars_[i] == nullptr) continue;
    const ControlState* state = window_->Control(i == 0 ? kFrameHScrollBar : kFrameVScrollBar);
    if (state == nullptr) continue;
    frameBars_[i]->setRange(state->ScrollMin, state->ScrollMax);
    frameBars_[i]->setValue(state->ScrollPos);
  }
}

void QtWindowHost::BuildMenus() {
  auto* frame = static_cast<QMainWindow*>(top_.data());
  QMenuBar* bar = frame->menuBar();
  QMenuBar* rightEnd = nullptr;
  for (const MenuSpec& spec : window_->Template().Menus) {
    QMenuBar* into = bar;
    if (spec.AtRightEnd) {
      // Qt keeps menus on the left; a corner bar holds the one that stands at the right end.
      if (rightEnd == nullptr) {
        rightEnd = new QMenuBar(bar);
        bar->setCornerWidget(rightEnd, Qt::TopRightCorner);
      }
      into = rightEnd;
    }
    if (spec.Id != 0) {
      QAction* action = into->addAction(QString::fromStdString(spec.Text));
      const int id = spec.Id;
      QObject::connect(action, &QAction::triggered, this, [this, id] {
        Dispatch([id](Window& w) { WindowInput::MenuCommand(w, id); });
      });
      actions_[id] = action;
      continue;
    }
    QMenu* menu = into->addMenu(QString::fromStdString(spec.Text));
    for (const MenuItemSpec& item : spec.Items) {
      if (item.Id == 0 && item.Text.empty()) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromStdString(item.Text));
      QList<QKeySequence> keys;
      for (const std::string& key : item.Shortcuts) keys << QKeySequence(QString::fromStdString(key));
      action->setShortcuts(keys);
      action->setVisible(!item.Hidden);
      const int id = item.Id;
      QObject::connect(action, &QAction::triggered, this, [this, id] {
        Dispatch([id](Window& w) { WindowInput::MenuCommand(w, id); });
      });
      actions_[id] = action;
    }
  }
}

void QtWindowHost::Wire(std::size_t index) {
  const ControlSpec& spec = *built_.Controls[index].Spec;
  QWidget* widget = built_.Controls[index].Widget;
  const int id = spec.Id;
  widget->setProperty("torvaControl", id);
  switch (spec.Kind) {
    case ControlKind::Button:
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Enter is the window's to decide (FrameEnter), so no button makes itself the default.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, this, [this, id] {
          Dispatch([id](Window& w) { WindowInput::Click(w, id); });
        });
      }
      break;
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
      QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
                       [this, id] { Dispatch([id](Window& w) { WindowInput::Click(w, id); }); });
      break;
    case ControlKind::Radio: {
      auto* radio = static_cast<QAbstractButton*>(widget);
      QObject::connect(radio, &QAbstractButton::clicked, this, [this, id, radio] {
        // A click puts a radio button on, never off: Qt's button toggles itself off when it was on
        // already, and the window's state, unchanged by such a click, would never set it back.
        radio->setChecked(true);
        Dispatch([id](Window& w) { WindowInput::Click(w, id); });
      });
      break;
    }
    case ControlKind::Edit:
      QObject::connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this,
                       [this, id](const QString& text) {
                         const std::string typed = text.toStdString();
                         Dispatch([id, typed](Window& w) { WindowInput::Type(w, id, typed); });
                       });
      break;
    case ControlKind::List: {
      auto* list = static_cast<QListWidget*>(widget);
      list->viewport()->setProperty("torvaControl", id);
      QObject::connect(list, &QListWidget::itemSelectionChanged, this,
                       [this, index] { ListSelectionChanged(index); });
      QObject::connect(list, &QListWidget::itemDoubleClicked, this, [this, id](QListWidgetItem*) {
        Dispatch([id](Window& w) { WindowInput::DoubleClicked(w, id); });
      });
      break;
    }
    case ControlKind::DropDown:
      QObject::connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
                       [this, id](int line) {
                         Dispatch([id, line](Window& w) { WindowInput::PickLine(w, id, line); });
                       });
      break;
    case ControlKind::Spin:
      static_cast<SpinArrows*>(widget)->OnStep = [this, id](bool up) {
        Dispatch([id, up](Window& w) {
          WindowInput::Scroll(w, id, up ? ScrollAction::LineUp : ScrollAction::LineDown);
        });
      };
      break;
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar:
      WireScrollBar(static_cast<QScrollBar*>(widget), id);
      break;
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::Value:
      break;
  }
}

void QtWindowHost::ListSelectionChanged(std::size_t index) {
  if (syncing_ || window_ == nullptr) return;
  auto* list = static_cast<QListWidget*>(built_.Controls[index].Widget);
  const int id = built_.Controls[index].Spec->Id;
  std::set<int> now;
  for (const QModelIndex& selected : list->selectionModel()->selectedRows()) now.insert(selected.row());
  if (!HasFlag(built_.Controls[index].Spec->Flags, ControlFlags::MultiSelect)) {
    if (now.empty()) return;
    const int line = *now.begin();
    Dispatch([id, line](Window& w) { WindowInput::PickLine(w, id, line); });
    return;
  }
  const std::vector<int> before = window_->SelectedItems(id);
  std::vector<int> toggled;
  std::set_symmetric_difference(before.begin(), before.end(), now.begin(), now.end(),
                                std::back_inserter(toggled));
  Dispatch([id, toggled](Window& w) {
    for (int line : toggled) WindowInput::ToggleLine(w, id, line);
  });
}

void QtWindowHost::WireScrollBar(QScrollBar* bar, int id) {
  QObject::connect(bar, &QScrollBar::actionTriggered, this,
                   [this, bar, id](int action) { ScrollAct(bar, id, action); });
  QObject::connect(bar, &QScrollBar::sliderReleased, this, [this, bar, id] {
    const int position = bar->sliderPosition();
    Dispatch([id, position](Window& w) { WindowInput::Scroll(w, id, ScrollAction::ThumbPosition, position); });
    if (window_ != nullptr) bar->setValue(window_->ScrollPos(id));
  });
}

void QtWindowHost::ScrollAct(QScrollBar* bar, int id, int sliderAction) {
  ScrollAction action;
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: action = ScrollAction::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: action = ScrollAction::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: action = ScrollAction::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: action = ScrollAction::PageDown; break;
    case QAbstractSlider::SliderToMinimum: action = ScrollAction::Top; break;
    case QAbstractSlider::SliderToMaximum: action = ScrollAction::Bottom; break;
    case QAbstractSlider::SliderMove: action = ScrollAction::ThumbTrack; break;
    default: return;
  }
  const int position = bar->sliderPosition();
  Dispatch([id, action, position](Window& w) { WindowInput::Scroll(w, id, action, position); });
  // The window moves the thumb itself: whatever it decided is where the bar stays.
  if (action != ScrollAction::ThumbTrack && window_ != nullptr) {
    bar->setSliderPosition(window_->ScrollPos(id));
  }
}

void QtWindowHost::WatchChildren() {
  top_->installEventFilter(this);
  for (QWidget* child : top_->findChildren<QWidget*>()) child->installEventFilter(this);
}

int QtWindowHost::IndexOf(QWidget* widget) const {
  for (std::size_t i = 0; i < built_.Controls.size(); ++i) {
    if (built_.Controls[i].Widget == widget) return static_cast<int>(i);
  }
  return -1;
}

QWidget* QtWindowHost::ControlWidget(int id) const {
  for (const BuiltControl& control : built_.Controls) {
    if (control.Spec->Id == id) return control.Widget;
  }
  return nullptr;
}

bool QtWindowHost::eventFilter(QObject* watched, QEvent* event) {
  if (window_ == nullptr || syncing_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
      // A press anywhere on the window activates it before the press acts; once, though a press
      // a control ignores travels on to its parents.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const PressKey key{mouse->timestamp(), mouse->globalPosition().toPoint(), event->type()};
      if (lastPress_ && *lastPress_ == key) break;
      lastPress_ = key;
      FramePressed();
      break;
    }
    case QEvent::MouseButtonRelease:
      lastPress_.reset();
      break;
    case QEvent::FocusIn: {
      const int index = IndexOf(qobject_cast<QWidget*>(watched));
      if (index < 0) break;
      const int id = built_.Controls[static_cast<std::size_t>(index)].Spec->Id;
      if (id == kNoControl) break;
      Dispatch([id](Window& w) { WindowInput::Focus(w, id); });
      break;
    }
    default:
      break;
  }
  return false;
}

void QtWindowHost::FramePressed() {
  Dispatch([](Window& w) { WindowInput::Activate(w); });
}

void QtWindowHost::FrameCloseRequested() {
  Dispatch([](Window& w) { WindowInput::CloseRequest(w); });
}

void QtWindowHost::FrameEnter() {
  Dispatch([](Window& w) { WindowInput::Enter(w); });
}

void QtWindowHost::FrameEscape() {
  Dispatch([](Window& w) { WindowInput::Escape(w); });
}

void QtWindowHost::FrameStateChanged() {
  if (syncing_ || window_ == nullptr) return;
  const Qt::WindowStates states = top_->windowState();
  if (role_ == Role::Modal && (states & Qt::WindowMinimized)) {
    // A window manager may iconify a modal dialog (and with it its owners) whatever the frame
    // offers: the dialog comes back at once, since nothing else could be used meanwhile.
    KeepShown(top_);
    return;
  }
  const ShowState state = (states & Qt::WindowMinimized)   ? ShowState::Minimized
                          : (states & Qt::WindowMaximized) ? ShowState::Maximized
                                                           : ShowState::Normal;
  shownState_ = state;
  Dispatch([state](Window& w) { WindowInput::ChangeShowState(w, state); });
  if (auto* child = qobject_cast<QMdiSubWindow*>(top_.data())) {
    // The workspace lays out the bar once the state has changed, and activates a window of its
    // own choice: the one the program made active stays active.
    QTimer::singleShot(0, child, [child, &desktop = desktop_] {
      QMdiArea* area = child->mdiArea();
      auto* active = qobject_cast<QMdiSubWindow*>(desktop.activeChild_.data());
      ++desktop.activating_;
      if (area != nullptr && active != nullptr && active->mdiArea() == area && !active->isMinimized() &&
          area->activeSubWindow() != active) {
        area->setActiveSubWindow(active);
        active->raise();
      }
      RaiseMinimisedBars(area);
      --desktop.activating_;
    });
  }
}

void QtWindowHost::Dispatch(const std::function<void(Window&)>& input) {
  if (window_ == nullptr || closed_) return;
  desktop_.Dispatch([this, &input] {
    if (window_ != nullptr) input(*window_);
  });
}

void QtWindowHost::Show() {
  if (top_ == nullptr) return;
  ApplyWindow();
  // The workspace activates a child as it appears; the program has said already whether it is to
  // be the active one.
  ++desktop_.activating_;
  switch (window_ != nullptr ? window_->GetShowState() : ShowState::Normal) {
    case ShowState::Minimized: top_->showMinimized(); break;
    case ShowState::Maximized: top_->showMaximized(); break;
    case ShowState::Normal: top_->show(); break;
  }
  --desktop_.activating_;
  if (role_ == Role::Child) {
    // A window the program did not place (the communication window) is placed by the workspace,
    // which may put it beyond what shows.
    KeepInsideWorkspace(static_cast<QMdiSubWindow*>(top_.data()));
    RaiseMinimisedBars(static_cast<QMdiSubWindow*>(top_.data())->mdiArea());
  }
  shownState_ = window_ != nullptr ? window_->GetShowState() : ShowState::Normal;
  if (raisePending_ && window_ != nullptr) {
    raisePending_ = false;
    BringToTop(*window_);
  }
}

int QtWindowHost::Exec() {
  if (dialog_ == nullptr || window_ == nullptr) return 0;
  ApplyWindow();
  executing_ = true;
  const int code = dialog_->exec();
  executing_ = false;
  return window_ != nullptr && window_->HasEnded() ? window_->EndCode() : code;
}

void QtWindowHost::Sync() {
  if (window_ == nullptr || top_ == nullptr) return;
  syncing_ = true;
  if (window_->Revision() != syncedRevision_) {
    const auto& controls = window_->Controls();
    for (std::size_t i = 0; i < controls.size() && i < built_.Controls.size(); ++i) {
      if (controls[i].Revision != shown_[i].Revision) ApplyControl(i);
    }
    ApplyWindow();
    ApplyFrameBars();
    syncedRevision_ = window_->Revision();
  }
  ApplyColors();
  syncing_ = false;
}

void QtWindowHost::ApplyControl(std::size_t index) {
  const ControlState& state = window_->Controls()[index];
  QWidget* widget = built_.Controls[index].Widget;
  shown_[index].Revision = state.Revision;
  if (widget->isVisibleTo(widget->parentWidget()) != state.Visible) widget->setVisible(state.Visible);
  if (widget->isEnabled() != state.Enabled) widget->setEnabled(state.Enabled);
  const QString text = QString::fromStdString(state.Text);
  switch (state.Kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
    case ControlKind::Radio: {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (button->text() != text) button->setText(text);
      if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        box->setCheckState(ToCheckState(state.Kind, state.Check));
      } else if (state.Kind == ControlKind::Radio) {
        button->setCheckable(true);
        button->setChecked(state.Check != 0);
      }
      break;
    }
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(widget)->setTitle(text);
      break;
    case ControlKind::Label:
    case ControlKind::Value: {
      auto* label = static_cast<QLabel*>(widget);
      if (label->text() != text) label->setText(text);
      break;
    }
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(widget);
      edit->setMaxLength(state.Limit > 0 ? state.Limit : 32767);
      if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(0);  // a long name shows its start, not its end
      }
      break;
    }
    case ControlKind::List: {
      auto* list = static_cast<QListWidget*>(widget);
      ShowLines(list, state.Items);
      QItemSelection selection;
      for (int line : state.Selection) {
        const QModelIndex at = list->model()->index(line, 0);
        selection.select(at, at);
      }
      list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
      if (!state.Selection.empty()) {
        // The selected line is brought into view, as selecting a line always did.
        list->selectionModel()->setCurrentIndex(list->model()->index(state.Selection.front(), 0),
                                                QItemSelectionModel::NoUpdate);
        list->scrollToItem(list->item(state.Selection.front()));
      }
      break;
    }
    case ControlKind::DropDown: {
      auto* combo = static_cast<QComboBox*>(widget);
      ShowLines(combo, state.Items);
      combo->setCurrentIndex(state.Selection.empty() ? -1 : state.Selection.front());
      break;
    }
    case ControlKind::HScrollBar:
    case ControlKind::VScrollBar: {
      auto* bar = static_cast<QScrollBar*>(widget);
      bar->setRange(state.ScrollMin, state.ScrollMax);
      bar->setValue(state.ScrollPos);
      break;
    }
    case ControlKind::Spin:
      break;
  }
}

void QtWindowHost::ApplyColors() {
  const std::optional<ControlColors> client = window_->ColorsFor(ColorTarget::Dialog, kNoControl);
  if (!clientColorsKnown_ || client != clientColors_) {
    if (workspace_ != nullptr) {
      // Only the workspace's background: its children inherit no colours from it, so a child in
      // the system's colours shows the system's colours.
      workspace_->setBackground(client ? QBrush(ToQColor(client->Background))
                                       : QApplication::palette().brush(QPalette::Dark));
    } else {
      PaintControl(client_, client);
    }
    clientColors_ = client;
    clientColorsKnown_ = true;
  }
  const auto& controls = window_->Controls();
  for (std::size_t i = 0; i < controls.size() && i < built_.Controls.size(); ++i) {
    const std::optional<ControlColors> colors =
        window_->ColorsFor(ColorTargetOf(controls[i].Kind), controls[i].Id);
    if (shown_[i].ColorsKnown && shown_[i].Colors == colors) continue;
    PaintControl(built_.Controls[i].Widget, colors);
    if (auto* list = qobject_cast<QListWidget*>(built_.Controls[i].Widget)) {
      PaintControl(list->viewport(), colors);
    }
    shown_[i].Colors = colors;
    shown_[i].ColorsKnown = true;
  }
}

void QtWindowHost::ApplyWindow() {
  if (window_->Caption() != shownCaption_) {
    top_->setWindowTitle(QString::fromStdString(window_->Caption()));
    shownCaption_ = window_->Caption();
  }
  const std::optional<WindowGeometry> geometry = window_->Geometry();
  const bool moved = geometry && (!shownGeometry_ || shownGeometry_->X != geometry->X ||
                                  shownGeometry_->Y != geometry->Y ||
                                  shownGeometry_->Width != geometry->Width ||
                                  shownGeometry_->Height != geometry->Height);
  if (moved) {
    const QPoint at = ScreenPlace(geometry->X, geometry->Y);
    if (role_ == Role::Child) {
      top_->move(at);
      MakeRoomInWorkspace();
      KeepInsideWorkspace(static_cast<QMdiSubWindow*>(top_.data()));
    } else if (CanPlaceTopLevels()) {
      top_->move(OnSomeScreen(at));
    }
    if (geometry->Width > 0 && geometry->Height > 0 && window_->Template().Width == 0) {
      QSize size(geometry->Width, geometry->Height);
      if (const QSize room = RoomSize(); room.isValid()) {
        // The workspace holds a child window of the room's size, as far as the screen allows.
        auto* main = static_cast<QMainWindow*>(top_.data());
        const int bar = main->menuBar() != nullptr ? main->menuBar()->sizeHint().height() : 0;
        size = size.expandedTo(QSize(room.width(), room.height() + bar));
        size = FittedToScreen(*top_, size, QPoint(geometry->X, geometry->Y));
      }
      top_->resize(size);
    }
    shownGeometry_ = geometry;
  }
  for (const MenuItemState& item : window_->MenuItems()) {
    auto at = actions_.find(item.Id);
    if (at == actions_.end()) continue;
    QAction* action = at->second;
    if (item.Checked) action->setCheckable(true);
    if (action->isCheckable()) action->setChecked(item.Checked);
    action->setEnabled(item.Enabled);
    action->setVisible(item.Visible);
    if (const QString text = QString::fromStdString(item.Text); action->text() != text) action->setText(text);
  }
  if (top_->isVisible() && window_->GetShowState() != shownState_) {
    shownState_ = window_->GetShowState();
    switch (shownState_) {
      case ShowState::Minimized: top_->showMinimized(); break;
      case ShowState::Maximized: top_->showMaximized(); break;
      case ShowState::Normal: top_->showNormal(); break;
    }
  }
  // A child that is not the workspace's active window keeps its focus until it is activated:
  // moving the focus into it would activate it behind the program's back.
  if (window_->FocusedControl() != shownFocus_ && (role_ != Role::Child || IsActiveChild())) {
    shownFocus_ = window_->FocusedControl();
    QWidget* widget = shownFocus_ != kNoControl ? ControlWidget(shownFocus_) : nullptr;
    if (widget != nullptr) widget->setFocus(Qt::OtherFocusReason);
  }
}

// A modeless window owned by another stands where a child window of its owner would: its position
// counts from the owner's client area, below the menu bar, so new windows never hide that menu.
// A child that opens beyond what the workspace shows (the window size was raised in the settings
// after the main window opened) grows the main window to hold it, as far as the screen allows.
// The main window never shrinks here, and a maximised one stays as it is.
void QtWindowHost::MakeRoomInWorkspace() {
  auto* frame = qobject_cast<QMdiSubWindow*>(top_.data());
  QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
  if (area == nullptr) return;
  QWidget* main = area->window();
  if (main->isMaximized() || main->isFullScreen()) return;
  const QRect child = frame->geometry();
  const QSize lack(std::max(0, child.x() + child.width() - area->viewport()->width()),
                   std::max(0, child.y() + child.height() - area->viewport()->height()));
  if (lack.width() == 0 && lack.height() == 0) return;
  const QSize size = FittedToScreen(*main, main->size() + lack, main->pos());
  main->resize(size.expandedTo(main->size()));
}

QPoint QtWindowHost::ScreenPlace(int x, int y) const {
  if (role_ == Role::Child) return {x, y};  // counted from the workspace itself
  QWidget* owner = top_->parentWidget();
  if (role_ != Role::Modeless || owner == nullptr) return {x, y};
  QWidget* area = owner;
  if (auto* main = qobject_cast<QMainWindow*>(owner); main != nullptr && main->centralWidget() != nullptr) {
    area = main->centralWidget();
  }
  return area->mapToGlobal(QPoint(x, y));
}

// Cascade: the shown children one title bar's height apart, in order of opening, back to the
// corner when the next would leave the workspace. Tile: their corners on a grid that shares the
// workspace out; the windows keep their sizes (an edit window has one size). The active child
// stays the active one, on top.
void QtWindowHost::Arrange(ChildArrangement how) {
  if (workspace_ == nullptr) return;
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* child : workspace_->subWindowList(QMdiArea::CreationOrder)) {
    if (child->isVisible() && !child->isMinimized()) shown.push_back(child);
  }
  if (shown.empty()) return;
  QMdiSubWindow* active = workspace_->activeSubWindow();
  const QSize view = workspace_->viewport()->size();
  ++desktop_.activating_;
  if (how == ChildArrangement::Cascade) {
    QStyleOptionTitleBar title;
    title.initFrom(shown.front());
    const int step = std::max(8, shown.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, shown.front()));
    QPoint at(0, 0);
    for (QMdiSubWindow* child : shown) {
      if (at.x() + child->width() > view.width() || at.y() + child->height() > view.height()) at = QPoint(0, 0);
      child->move(at);
      child->raise();
      at += QPoint(step, step);
    }
  } else {
    const int count = static_cast<int>(shown.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
      QMdiSubWindow* child = shown[static_cast<std::size_t>(i)];
      child->move((i % columns) * view.width() / columns, (i / columns) * view.height() / rows);
      KeepInsideWorkspace(child);
    }
  }
  if (active != nullptr && !active->isMinimized()) {
    workspace_->setActiveSubWindow(active);
    active->raise();
  }
  RaiseMinimisedBars(workspace_);
  --desktop_.activating_;
}

std::optional<WindowPlacement> QtWindowHost::Placement() const {
  if (top_ == nullptr || !top_->isWindow()) return std::nullopt;
  const bool maximized = top_->isMaximized();
  // The place counts from the frame's corner, as moving the window does; a maximised window
  // gives the place it will be restored to.
  const QRect normal = maximized ? top_->normalGeometry() : top_->geometry();
  const QPoint frameOffset = top_->geometry().topLeft() - top_->pos();
  const QPoint corner = normal.topLeft() - frameOffset;
  return WindowPlacement{{corner.x(), corner.y(), normal.width(), normal.height()}, maximized};
}

void QtWindowHost::Close() {
  if (closed_) return;
  closed_ = true;
  if (window_ != nullptr) WindowInput::Detach(*window_);
  window_ = nullptr;
  desktop_.Forget(this);
  if (top_ != nullptr) {
    QObject::disconnect(top_, &QObject::destroyed, this, nullptr);
    if (executing_ && role_ == Role::Modal && dialog_ != nullptr) dialog_->done(0);
    // The workspace activates another child when the active one goes; the program has chosen
    // which one already (or is ending), so that activation is not passed on.
    ++desktop_.activating_;
    top_->hide();
    --desktop_.activating_;
  }
  deleteLater();
}

void QtWindowHost::StateChanged(Window&) { desktop_.ScheduleSync(); }

void QtWindowHost::EndDialog(Window&, int code) {
  if (executing_ && dialog_ != nullptr) dialog_->done(code);
}

void QtWindowHost::Destroy(Window& window) {
  if (role_ == Role::Modal) {
    if (!window.HasEnded()) window.EndDialog(0);
    return;
  }
  const bool child = role_ == Role::Child;
  QtDesktop& desktop = desktop_;
  const WindowId parent = parent_;
  Close();
  // This host may be gone once its owner has heard of it.
  if (child) desktop.ChildClosed(parent);
}

bool QtWindowHost::IsActiveChild() const {
  auto* frame = qobject_cast<QMdiSubWindow*>(top_.data());
  return frame != nullptr && frame->mdiArea() != nullptr && frame->mdiArea()->activeSubWindow() == frame;
}

// Asked by the program only where its rules say so. A child is activated inside the workspace;
// a top-level window asks the window manager once, and only when it is not active already.
void QtWindowHost::BringToTop(Window&) {
  if (top_ == nullptr) return;
  if (role_ == Role::Child) {
    auto* frame = static_cast<QMdiSubWindow*>(top_.data());
    if (!frame->isVisible()) {
      raisePending_ = true;  // opening: done once it shows
      return;
    }
    ++desktop_.activating_;
    if (frame->mdiArea() != nullptr && frame->mdiArea()->activeSubWindow() != frame) {
      frame->mdiArea()->setActiveSubWindow(frame);
    }
    frame->raise();
    RaiseMinimisedBars(frame->mdiArea());
    desktop_.activeChild_ = frame;
    --desktop_.activating_;
    // The focus it keeps for itself (the last control that had it) follows now.
    shownFocus_ = kNoControl - 1;
    desktop_.ScheduleSync();
    return;
  }
  if (!top_->isActiveWindow()) {
    top_->raise();
    top_->activateWindow();
  }
  if (role_ == Role::Main) {
    // The keyboard goes to the main window itself, not into one of its children.
    top_->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void QtWindowHost::Detach(Window&) {
  // The window object is going away: nothing of it may be touched again.
  window_ = nullptr;
  Close();
}

}  // namespace torva
