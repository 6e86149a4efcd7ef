/*
 * Turns a message box request into a QMessageBox, and the button pressed back into an answer.
 * BuildMessageBox only prepares the box; the caller runs it and then passes the button to
 * AnswerFor together with the same button set, which decides the answer when no known button was
 * pressed.
 */
#include "platform/qt/message_box.h"

namespace torva {

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageBoxRequest& request, QWidget* parent,
                                             const std::optional<ControlColors>& colors) {
  // The box has a parent as well as this owner, so the caller must let it go before the parent is
  // destroyed, or it would be deleted twice.
  auto box = std::make_unique<QMessageBox>(parent);
  // Set before the text, so that characters such as < and & show as they are and are not taken for
  // markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(request.Text));
  box->setWindowTitle(request.Caption.empty() ? QStringLiteral("Error")
                                              : QString::fromStdString(request.Caption));
  switch (request.Icon) {
    case MessageIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Error: box->setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box->setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MessageIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
  }
  switch (request.Buttons) {
    case MessageButtons::Ok:
      box->setStandardButtons(QMessageBox::Ok);
      box->setDefaultButton(QMessageBox::Ok);
      box->setEscapeButton(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Ok);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      // No escape: a Yes/No question must be answered.
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box->setDefaultButton(QMessageBox::Yes);
      break;
    case MessageButtons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box->setDefaultButton(QMessageBox::Yes);
      box->setEscapeButton(QMessageBox::Cancel);
      break;
  }
  if (colors) {
    QPalette palette = box->palette();
    const QColor text(colors->Text.Red, colors->Text.Green, colors->Text.Blue);
    const QColor back(colors->Background.Red, colors->Background.Green, colors->Background.Blue);
    // Only the text and background roles change; the buttons keep the palette's own colours.
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
  }
  return box;
}

MessageAnswer AnswerFor(int pressedButton, MessageButtons buttons) {
  switch (pressedButton) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: break;
  }
  // Only these two sets lack a Cancel button, so the default covers both OkCancel and YesNoCancel.
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
  }
}

}  // namespace torva
