// Message boxes on the desktop: each request becomes a QMessageBox with its icon, buttons and
// caption, the pressed button comes back as the answer, and the owner's colour rule colours it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/qt/message_box.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

// Checks the way from a request to an answer in parts and then as a whole. BuildMessageBox is
// tested on boxes that are never run, by reading their properties, and AnswerFor by feeding it
// button codes directly. The last test sends a request through the desktop, where a robot presses
// a button while the box is up. Each test builds what it needs, so their order does not matter.
class MessageBoxMapping : public QtTest {};

TEST_F(MessageBoxMapping, IconsButtonsAndCaptionsMapOneToOne) {
  // Each row pairs one icon with one button set, so five rows cover the five icons listed and four
  // button sets, with Ok used twice.
  struct Case {
    MessageIcon icon;
    QMessageBox::Icon qtIcon;
    MessageButtons buttons;
    QMessageBox::StandardButtons qtButtons;
  };
  const Case cases[] = {
      {MessageIcon::None, QMessageBox::NoIcon, MessageButtons::Ok, QMessageBox::Ok},
      {MessageIcon::Error, QMessageBox::Critical, MessageButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel},
      {MessageIcon::Question, QMessageBox::Question, MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No},
      {MessageIcon::Information, QMessageBox::Information, MessageButtons::YesNoCancel,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {MessageIcon::Exclamation, QMessageBox::Warning, MessageButtons::Ok, QMessageBox::Ok},
  };
  for (const Case& c : cases) {
    // With no owner and no colour rule, the properties read below depend on the request alone.
    const auto box = BuildMessageBox({.Text = "Heat Sinks", .Caption = "Info", .Icon = c.icon,
                                      .Buttons = c.buttons},
                                     nullptr, std::nullopt);
    EXPECT_EQ(box->icon(), c.qtIcon);
    EXPECT_EQ(box->standardButtons(), c.qtButtons);
    EXPECT_EQ(box->windowTitle(), "Info");
    EXPECT_EQ(box->text(), "Heat Sinks");
  }
  // A refusal has no caption of its own: it is titled as such boxes always were.
  const auto refusal = BuildMessageBox({.Text = "MASC and Triple Strength Myomer incompatible.",
                                        .Icon = MessageIcon::Error},
                                       nullptr, std::nullopt);
  // The request leaves its caption out and sets the error icon, and the title is filled in from
  // there.
  EXPECT_EQ(refusal->windowTitle(), "Error");
  // Text is shown as written, never read as markup.
  EXPECT_EQ(refusal->textFormat(), Qt::PlainText);
}

TEST_F(MessageBoxMapping, AQuestionMustBeAnsweredAndAnswersMapBack) {
  const auto question = BuildMessageBox({.Text = "Delete?", .Buttons = MessageButtons::YesNo},
                                        nullptr, std::nullopt);
  EXPECT_EQ(question->escapeButton(), nullptr);
  EXPECT_EQ(AnswerFor(QMessageBox::Yes, MessageButtons::YesNo), MessageAnswer::Yes);
  EXPECT_EQ(AnswerFor(QMessageBox::No, MessageButtons::YesNo), MessageAnswer::No);
  EXPECT_EQ(AnswerFor(QMessageBox::Cancel, MessageButtons::YesNoCancel), MessageAnswer::Cancel);
  EXPECT_EQ(AnswerFor(QMessageBox::Ok, MessageButtons::Ok), MessageAnswer::Ok);
  // Closed some other way: the answer that loses nothing.
  EXPECT_EQ(AnswerFor(QMessageBox::NoButton, MessageButtons::YesNo), MessageAnswer::No);
  // The button set decides what a missing button means: the same NoButton gives No for a Yes/No
  // box and Cancel for an OK/Cancel box. That is why AnswerFor takes the set as well as the
  // pressed button.
  EXPECT_EQ(AnswerFor(QMessageBox::NoButton, MessageButtons::OkCancel), MessageAnswer::Cancel);
}

TEST_F(MessageBoxMapping, TheOwnersColourRuleColoursTheBox) {
  // The first colour is the text and the second the background: 255, 255, 255 comes back as
  // WindowText and 0, 0, 255 as Window.
  const ControlColors whiteOnBlue{{255, 255, 255}, {0, 0, 255}};
  const auto box = BuildMessageBox({.Text = "x"}, nullptr, whiteOnBlue);
  EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(MessageBoxMapping, TheDesktopRunsTheBoxAndReturnsThePressedButton) {
  QtDesktop desktop;
  ModalRobot robot;
  // The robot must know its answer before the box opens, since ShowMessageBox returns only when
  // the box has been answered. It finds the box by its caption, which therefore has to match the
  // one in the request.
  robot.When("Query End Sessions", [](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    box->button(QMessageBox::No)->click();
  });
  const MessageAnswer answer = desktop.ShowMessageBox(
      {.Text = "Some edit sessions have changes made.  Do you wish to exit and lose these changes?",
       .Caption = "Query End Sessions",
       .Icon = MessageIcon::Question,
       .Buttons = MessageButtons::YesNo});
  EXPECT_EQ(answer, MessageAnswer::No);
  EXPECT_TRUE(robot.Done());
}

}  // namespace
}  // namespace torva
