// Modal dialogs on the desktop run nested, through real widgets: a dialog opened from a dialog's
// button runs inside it, typing and Enter reach the inner one, and the outer one shows what its
// handler did with the inner one's answer before it ends.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

const DialogTemplate& OuterTemplate() {
  static const DialogTemplate t{
      .Name = "Outer",
      .Caption = "Outer box",
      .Width = 160,
      .Height = 70,
      .CancelId = 2,
      .Controls = {
          {3, ControlKind::Button, "&More...", {10, 10, 50, 14}},
          {5, ControlKind::Value, "", {70, 12, 80, 10}},
          {1, ControlKind::Button, "&OK", {10, 50, 40, 14}, ControlFlags::Default},
          {2, ControlKind::Button, "&Cancel", {60, 50, 40, 14}},
      }};
  return t;
}

const DialogTemplate& InnerTemplate() {
  static const DialogTemplate t{
      .Name = "Inner",
      .Caption = "Inner box",
      .Width = 120,
      .Height = 50,
      .CancelId = 2,
      .Controls = {
          {4, ControlKind::Edit, "", {10, 10, 60, 12}, ControlFlags::None, 5},
          {1, ControlKind::Button, "&OK", {10, 30, 40, 14}, ControlFlags::Default},
          {2, ControlKind::Button, "&Cancel", {60, 30, 40, 14}},
      }};
  return t;
}

struct Inner : Window {
  Inner() : Window(InnerTemplate()) {}
  void OnCommand(int id) override { EndDialog(id == 1 ? 1 : 0); }
};

struct Outer : Window {
  explicit Outer(Desktop& desktop) : Window(OuterTemplate()), desktop_(desktop) {}
  // Ids 1 and 2 end the box with 1 for OK and 0 for anything else; only id 3 goes on to open the
  // inner box.
  void OnCommand(int id) override {
    if (id != 3) {
      EndDialog(id == 1 ? 1 : 0);
      return;
    }
    Inner inner;
    // RunModal returns only once the inner box has ended, so the answer can be used on the next
    // line. The inner object is a local that outlives its dialog, which is why its text can still
    // be read.
    const int code = desktop_.RunModal(inner, Id());
    SetText(5, std::to_string(code) + ":" + inner.Text(4));
  }
  Desktop& desktop_;
};

class QtModal : public QtTest {};

TEST_F(QtModal, ANestedDialogRunsInsideTheOneThatOpenedIt) {
  QtDesktop desktop;
  Outer outer(desktop);
  ModalRobot robot;
  // Steps run strictly in the order they are added, each waiting for its caption to be the active
  // modal dialog. The second "Outer box" step therefore cannot run until the inner box has come
  // and gone.
  robot.When("Outer box", [](QWidget* dialog) {
    for (auto* button : dialog->findChildren<QPushButton*>()) {
      if (button->text() == "&More...") button->click();
    }
  });
  robot.When("Inner box", [](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    TypeInto(edit, "Ember-7");  // the box holds five characters
    // Enter in the edit presses the default button, OK, so the inner box ends with 1.
    PressKey(edit, Qt::Key_Return);
  });
  robot.When("Outer box", [](QWidget* dialog) {
    auto* value = dialog->findChild<QLabel*>();
    ASSERT_NE(value, nullptr);
    // Code 1, a colon, then the five characters that were kept.
    EXPECT_EQ(value->text(), "1:Ember");
    PressKey(dialog, Qt::Key_Escape);  // Cancel
  });
  // Escape arrives as the template's CancelId, 2, which the outer handler turns into 0.
  EXPECT_EQ(desktop.RunModal(outer, kNoWindow), 0);
  EXPECT_TRUE(robot.Done());
  EXPECT_FALSE(outer.IsOpen());
  EXPECT_EQ(desktop.WidgetOf(outer), nullptr);
}

TEST_F(QtModal, ADialogThatEndsWhileOpeningIsNeverShown) {
  struct AtOnce : Window {
    AtOnce() : Window(InnerTemplate()) {}
    // No robot runs in this test, so nothing would close the box if it stayed open; RunModal has
    // to return by itself with the code given here.
    void OnOpen() override { EndDialog(-1); }
  } box;
  QtDesktop desktop;
  EXPECT_EQ(desktop.RunModal(box, kNoWindow), -1);
}

}  // namespace
}  // namespace torva
