// A modeless window on the desktop: what the user does to its widgets reaches the window's state
// and handlers, what the handlers change shows at once (and changes made outside a handler soon
// after), the colour rule paints it, a press anywhere activates it, and it can be pictured.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/qt/control_widgets.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

// Places and sizes are in dialog units, and the order of the controls is also the Tab order. No
// button carries the Default flag, and the Enter test below relies on that.
const DialogTemplate& PanelTemplate() {
  static const DialogTemplate t{
      .Name = "Panel",
      .Caption = "Panel",
      .Width = 245,
      .Height = 120,
      .Face = FontFace::FixedPitch,
      .FontPoints = 10,
      .Flags = WindowFlags::MinimizeBox,
      .Controls = {
          {kNoControl, ControlKind::Label, "Tonnage", {5, 7, 35, 8}},
          {201, ControlKind::Value, "10", {45, 7, 18, 8}, ControlFlags::AlignRight},
          {105, ControlKind::Spin, "", {66, 4, 8, 14}},
          {102, ControlKind::CheckBox, "Endo Steel", {90, 5, 70, 10}},
          {101, ControlKind::ThreeState, "Type", {170, 5, 40, 10}, ControlFlags::TextLeft},
          {107, ControlKind::DropDown, "", {5, 25, 80, 60}},
          {106, ControlKind::Edit, "", {90, 25, 80, 12}, ControlFlags::None, 63},
          {103, ControlKind::List, "", {5, 45, 80, 40}, ControlFlags::MultiSelect},
          {108, ControlKind::HScrollBar, "", {90, 45, 60, 10}},
          {126, ControlKind::Button, "&Equipment...", {90, 60, 70, 14}},
          {127, ControlKind::Button, "&Close", {170, 60, 50, 14}},
      }};
  return t;
}

// Gives each kind of control a small reaction and records what reached the handlers, so a test can
// compare the window's state, its widgets and the calls made.
struct Panel : Window {
  Panel() : Window(PanelTemplate()) {}
  // The lists and the scroll range are filled here, when the window opens, so the tests can count
  // on four lines in 103, three types in 107 and a bar standing at 5 between 1 and 9.
  void OnOpen() override {
    for (const char* type : {"Inner Sphere Mech", "Clan Mech", "Inner Sphere LAM"}) AddItem(107, type);
    for (const char* line : {"RA", "LA", "RT", "LT"}) AddItem(103, line);
    SetScrollRange(108, 1, 9);
    SetScrollPos(108, 5);
  }
  void OnScroll(int id, ScrollAction action, int) override {
    // One press of the up arrow turns "10" into "15". The text must stay a number, since std::stoi
    // throws on anything else.
    if (id == 105 && action == ScrollAction::LineUp) SetText(201, std::to_string(std::stoi(Text(201)) + 5));
    // The split bar moves by one slot whatever the user asked for.
    if (id == 108 && action == ScrollAction::LineDown) SetScrollPos(108, ScrollPos(108) + 1);
    if (id == 108 && action == ScrollAction::PageDown) SetScrollPos(108, ScrollPos(108) + 1);
  }
  void OnCommand(int id) override {
    commands.push_back(id);
    // The check state is already the new one when the handler runs: ticking 102 hides the button
    // 126, clearing it shows the button again.
    if (id == 102) Show(126, !IsChecked(102));
    // The window is destroyed from inside its own button's click, so nothing may touch its widgets
    // after this.
    if (id == 127) Destroy();
  }
  void OnSelectionChanged(int id) override { picks.push_back(id); }
  void OnActivate() override { ++activations; }
  // The first colour of a pair is the text and the second the ground. Static controls split by id:
  // 201 is red on black, while the label without an id stays white on black. Returning nothing
  // leaves the control to the system colours.
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override {
    if (systemColors) return std::nullopt;
    const Rgb white{255, 255, 255}, black{0, 0, 0}, blue{0, 0, 255}, red{255, 0, 0};
    if (target == ColorTarget::Edit || target == ColorTarget::List) return ControlColors{white, blue};
    if (target == ColorTarget::Static) return ControlColors{id >= 200 ? red : white, black};
    return ControlColors{white, black};
  }
  std::vector<int> picks;
  std::vector<int> commands;
  int activations = 0;
  bool systemColors = false;
};

class QtWindow : public QtTest {
 protected:
  // Every test starts with the panel already open. The panel is declared after the desktop, so it
  // is destroyed first and the desktop is still there when its window goes.
  QtWindow() { desktop.OpenModeless(panel, kNoWindow, {.FontPoints = 10}); }
  template <class W>
  W* Widget(int id) {
    // Gives null when the control's widget is not a W, so the class asked for has to match the
    // control's kind in the template.
    return dynamic_cast<W*>(desktop.ControlWidget(panel, id));
  }
  QtDesktop desktop;
  Panel panel;
};

TEST_F(QtWindow, UserInputReachesTheStateAndHandlerChangesShowAtOnce) {
  Widget<SpinArrows>(105)->UpButton()->click();
  EXPECT_EQ(Widget<QLabel>(201)->text(), "15");

  Widget<QCheckBox>(102)->click();
  EXPECT_TRUE(panel.IsChecked(102));
  EXPECT_TRUE(Widget<QPushButton>(126)->isHidden());

  auto* three = Widget<QCheckBox>(101);
  three->click();
  // From unchecked, the second click reaches the third state. The window counts it as 2, while
  // Qt's own value for PartiallyChecked is 1, so the two sides are checked separately.
  three->click();
  EXPECT_EQ(panel.Check(101), 2);
  EXPECT_EQ(three->checkState(), Qt::PartiallyChecked);

  // Qt emits activated only for a choice made by the user, not for one set by code, so emitting it
  // stands in for picking the second entry.
  emit Widget<QComboBox>(107)->activated(1);
  EXPECT_EQ(panel.Text(107), "Clan Mech");

  auto* list = Widget<QListWidget>(103);
  list->item(2)->setSelected(true);
  list->item(0)->setSelected(true);
  // The lines were picked in the order 2, 0 but are listed in ascending order. Each pick still
  // called the handler once, hence 103 twice after the 107 of the drop-down.
  EXPECT_EQ(panel.SelectedItems(103), (std::vector<int>{0, 2}));
  EXPECT_EQ(panel.picks, (std::vector<int>{107, 103, 103}));

  TypeInto(Widget<QLineEdit>(106), "Ember");
  EXPECT_EQ(panel.Text(106), "Ember");

  auto* bar = Widget<QScrollBar>(108);
  EXPECT_EQ(bar->value(), 5);
  // Qt would move the bar by its own page step; the value shown afterwards must be the window's, 5
  // + 1 = 6.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // the window moves it by one only
  EXPECT_EQ(bar->value(), 6);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the window ignores this one
  EXPECT_EQ(bar->value(), 6);
  EXPECT_EQ(panel.ScrollPos(108), 6);
}

TEST_F(QtWindow, ChangesOutsideAHandlerShowSoonAfter) {
  panel.SetText(201, "100");
  panel.Select(107, 2);
  panel.SetItemSelected(103, 3, true);
  panel.Enable(126, false);
  // No handler is running here, so the changes wait for the event loop; without this turn the
  // widgets would still show the old state.
  QCoreApplication::processEvents();
  EXPECT_EQ(Widget<QLabel>(201)->text(), "100");
  EXPECT_EQ(Widget<QComboBox>(107)->currentText(), "Inner Sphere LAM");
  EXPECT_TRUE(Widget<QListWidget>(103)->item(3)->isSelected());
  EXPECT_FALSE(Widget<QPushButton>(126)->isEnabled());
}

TEST_F(QtWindow, TheColourRulePaintsAndSystemColoursUndoIt) {
  EXPECT_EQ(Widget<QLabel>(201)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(Widget<QLineEdit>(106)->palette().color(QPalette::Base), QColor(0, 0, 255));
  EXPECT_EQ(desktop.WidgetOf(panel)->palette().color(QPalette::Window), QColor(0, 0, 0));
  // A selected line is drawn inverted, blue on white.
  EXPECT_EQ(Widget<QListWidget>(103)->palette().color(QPalette::Highlight), QColor(255, 255, 255));
  EXPECT_EQ(Widget<QListWidget>(103)->palette().color(QPalette::HighlightedText), QColor(0, 0, 255));
  // This is a plain field of the test's window, so setting it tells the desktop nothing; the
  // colours change only when the rule is asked again.
  panel.systemColors = true;
  desktop.SyncAll();  // the next repaint asks the rule again
  EXPECT_EQ(Widget<QLabel>(201)->palette().color(QPalette::WindowText),
            QApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(desktop.WidgetOf(panel)->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Window));
}

TEST_F(QtWindow, APressAnywhereActivatesTheWindowFirst) {
  // Opening the window may already have activated it, so only the difference counts.
  const int before = panel.activations;
  QLabel* label = Widget<QLabel>(201);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // A label does nothing with a press itself, which shows that the activation does not depend on
  // the control that was hit.
  QApplication::sendEvent(label, &press);
  EXPECT_EQ(panel.activations, before + 1);
}

TEST_F(QtWindow, TheTemplateFontIsTheFixedPitchFaceAndUnitsFollowIt) {
  QWidget* top = desktop.WidgetOf(panel);
  EXPECT_TRUE(QFontInfo(top->font()).fixedPitch());
  // QFontInfo tells the face really used, not the one asked for, so this holds only where
  // Liberation Mono is installed.
  EXPECT_EQ(QFontInfo(top->font()).family(), "Liberation Mono");
  const DialogUnits units(top->font());
  // The expected pixels are computed from the font the window really has, so the check follows the
  // font's size instead of fixed numbers.
  EXPECT_EQ(Widget<QPushButton>(126)->geometry(), units.ToPixels({90, 60, 70, 14}));
  EXPECT_EQ(top->size(), QSize(units.X(245), units.Y(120)));
  // Tab visits the controls in template order; mnemonics come from the texts.
  EXPECT_EQ(Widget<QPushButton>(126)->nextInFocusChain(), Widget<QPushButton>(127));
  // The ampersand in "&Equipment..." becomes Alt+E.
  EXPECT_EQ(Widget<QPushButton>(126)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
}

TEST_F(QtWindow, AWindowClosesFromItsOwnHandlerOrWithItsObject) {
  Widget<QPushButton>(127)->click();
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(desktop.WidgetOf(panel), nullptr);

  auto other = std::make_unique<Panel>();
  desktop.OpenModeless(*other, kNoWindow);
  // A QPointer turns null when its widget is deleted, so it can be asked after the window object
  // is gone.
  QPointer<QWidget> frame = desktop.WidgetOf(*other);
  ASSERT_FALSE(frame.isNull());
  other.reset();
  // The frame is deleted later, not at once. Sending the deferred deletions by hand carries them
  // out here, without waiting for an event loop to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
}

TEST_F(QtWindow, AMenuBarComesFromTheTemplateAndFollowsTheState) {
  static const DialogTemplate mainTemplate{
      .Name = "Main",
      .Caption = "Torva 3.0b  [TORVA.MEC]",
      .Menus = {{"&Config", {{108, "&Settings..."}, {109, "Save Settings on E&xit", true}}},
                {"&Help", {{107, "&Contents"}, {0, ""}, {104, "&About..."}}, true}}};
  struct Main : Window {
    Main() : Window(mainTemplate) {}
    void OnCommand(int id) override {
      // The handler flips the mark in the window's state. The item starts ticked, so one trigger
      // must leave both the state and the action unticked; a second flip on either side would show
      // up below.
      if (id == 109) CheckMenuItem(109, !IsMenuItemChecked(109));
      commands.push_back(id);
    }
    std::vector<int> commands;
  } main;
  main.SetGeometry({50, 50, 350, 190});
  desktop.OpenModeless(main, kNoWindow);
  auto* frame = qobject_cast<QMainWindow*>(desktop.WidgetOf(main));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Torva 3.0b  [TORVA.MEC]");
  EXPECT_NE(frame->menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);  // Help at the right end
  QAction* saveOnExit = nullptr;
  for (QAction* action : frame->findChildren<QAction*>()) {
    if (action->text() == "Save Settings on E&xit") saveOnExit = action;
  }
  ASSERT_NE(saveOnExit, nullptr);
  EXPECT_TRUE(saveOnExit->isChecked());
  saveOnExit->trigger();
  EXPECT_FALSE(main.IsMenuItemChecked(109));
  EXPECT_FALSE(saveOnExit->isChecked());
  EXPECT_EQ(main.commands, (std::vector<int>{109}));
}

// The panel has no default button: Enter in its name box presses nothing, Enter on a focused
// button presses that one.
TEST_F(QtWindow, EnterPressesOnlyTheFocusedButtonWhenThereIsNoDefault) {
  QWidget* top = desktop.WidgetOf(panel);
  top->activateWindow();
  // Focus only takes effect in the active window, so the window is made active before the edit is
  // given the focus.
  QApplication::setActiveWindow(top);
  auto* name = Widget<QLineEdit>(106);
  name->setFocus();
  QCoreApplication::processEvents();
  PressKey(name, Qt::Key_Return);
  // The key goes to the edit, and with no default button to pass it on to, no command may arrive.
  EXPECT_TRUE(panel.commands.empty());
  EXPECT_FALSE(Widget<QPushButton>(126)->isDefault());

  auto* close = Widget<QPushButton>(127);
  close->setFocus();
  QCoreApplication::processEvents();
  PressKey(close, Qt::Key_Return);
  EXPECT_EQ(panel.commands, (std::vector<int>{127}));
  EXPECT_FALSE(panel.IsOpen());
}

// A spin is only its two arrows: with the focus they take the selection colours, so a user
// tabbing through the window sees where Up and Down will go.
TEST_F(QtWindow, AFocusedSpinShowsItOnItsArrows) {
  QWidget* top = desktop.WidgetOf(panel);
  top->activateWindow();
  QApplication::setActiveWindow(top);
  auto* spin = Widget<SpinArrows>(105);
  // The focus is put elsewhere first, so that the colour read next is the unfocused one and can be
  // compared again at the end.
  Widget<QLineEdit>(106)->setFocus();
  QCoreApplication::processEvents();
  const QColor normal = spin->UpButton()->palette().color(QPalette::Button);
  spin->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(spin->hasFocus());
  // The arrows are compared with the spin's own highlight colour, so the check holds whatever
  // colours the window uses.
  EXPECT_EQ(spin->UpButton()->palette().color(QPalette::Button), spin->palette().color(QPalette::Highlight));
  EXPECT_NE(spin->UpButton()->palette().color(QPalette::Button), normal);
  Widget<QLineEdit>(106)->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(spin->UpButton()->palette().color(QPalette::Button), normal);
}

// Top-level windows owned by the main window stand where its child windows would: counted from
// its client area, so however many are cascaded the menu bar stays free to click.
TEST_F(QtWindow, OwnedWindowsCountTheirPlaceFromTheOwnersClientArea) {
  static const DialogTemplate mainTemplate{
      .Name = "Main", .Caption = "Main", .Menus = {{"&Mech", {{101, "&New..."}}}}};
  Window main(mainTemplate);
  main.SetGeometry({50, 50, 350, 190});
  desktop.OpenModeless(main, kNoWindow);
  auto* frame = qobject_cast<QMainWindow*>(desktop.WidgetOf(main));
  ASSERT_NE(frame, nullptr);
  // The central widget begins below the menu bar, so its top left corner on the screen is the
  // origin that owned windows count from.
  const QPoint client = frame->centralWidget()->mapToGlobal(QPoint(0, 0));
  const QRect menu(frame->menuBar()->mapToGlobal(QPoint(0, 0)), frame->menuBar()->size());
  for (int step = 0; step < 3; ++step) {
    // Each panel lives for one turn of the loop and takes its window with it, so the steps do not
    // pile up.
    Panel owned;
    owned.Move(20 * step, 20 * step);
    desktop.OpenModeless(owned, main.Id(), {.Place = WindowPlace::Owned});
    QWidget* top = desktop.WidgetOf(owned);
    EXPECT_TRUE(top->isWindow());
    // Steps 0, 1 and 2 stand at 0, 20 and 40 dots from the client corner both ways. The frame is
    // measured, not the inside, so a title bar may not reach up over the menu either.
    EXPECT_EQ(top->frameGeometry().topLeft(), client + QPoint(20 * step, 20 * step));
    EXPECT_FALSE(top->frameGeometry().intersects(menu));
  }
}

TEST_F(QtWindow, AScreenshotPicturesTheWindow) {
  QTemporaryDir folder;
  const std::string path = QDir(folder.path()).filePath("panel.png").toStdString();
  ASSERT_TRUE(desktop.SaveScreenshot(panel, path));
  const QImage picture(QString::fromStdString(path));
  // The picture is in device pixels: at a ratio of 2 it is twice as wide and high as the widget's
  // size.
  EXPECT_EQ(picture.size(), desktop.WidgetOf(panel)->size() * desktop.WidgetOf(panel)->devicePixelRatio());
}

}  // namespace
}  // namespace torva
