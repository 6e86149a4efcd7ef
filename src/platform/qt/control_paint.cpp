#include "platform/qt/control_paint.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "platform/qt/control_style.h"

namespace torva {

QColor ToQColor(const Rgb& c) { return QColor(c.Red, c.Green, c.Blue); }

namespace {

// Between the program's white and its black or blue backgrounds.
const QColor kDisabledText(128, 128, 128);

// A closed drop-down list is drawn as a button by most styles, which lighten its colour into a pale
// violet that white text cannot be read on; the program's colours are given to it outright, with
// a frame in the text colour while it has the focus.
void PaintDropDown(QComboBox* combo, const std::optional<ControlColors>& colors) {
  if (!colors) {
    combo->setStyleSheet(QString());
    return;
  }
  const QString text = ToQColor(colors->Text).name();
  const QString back = ToQColor(colors->Background).name();
  // A style sheet places the arrow itself; it gets the width the font asks for there too.
  const QString arrow = QString::number(ControlStyle::DropDownArrowWidth(QFontMetrics(combo->font())));
  combo->setStyleSheet(
      QStringLiteral("QComboBox { color: %1; background-color: %2; border: 1px solid %2; padding: 0 2px; }"
                     "QComboBox:focus { border: 1px solid %1; }"
                     "QComboBox::drop-down { width: %3px; }"
                     "QComboBox QAbstractItemView { color: %1; background-color: %2;"
                     " selection-color: %2; selection-background-color: %1; }")
          .arg(text, back, arrow));
}

}  // namespace

void PaintControl(QWidget* widget, const std::optional<ControlColors>& colors) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) PaintDropDown(combo, colors);
  if (!colors) {
    widget->setPalette(QPalette());  // inherit: the system's colours
    widget->setAutoFillBackground(false);
    return;
  }
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, ToQColor(colors->Text));
    // A disabled control is drawn in grey, so that it looks disabled on the program's colours.
    palette.setColor(QPalette::Disabled, role, kDisabledText);
  }
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                   QPalette::AlternateBase}) {
    palette.setColor(role, ToQColor(colors->Background));
  }
  // A selected line is drawn inverted, text colour on its background: the style's own selection
  // colour is a light blue that white text on the program's blue can hardly be read on.
  if (qobject_cast<QAbstractItemView*>(widget) != nullptr || qobject_cast<QAbstractItemView*>(widget->parentWidget()) != nullptr) {
    palette.setColor(QPalette::Highlight, ToQColor(colors->Text));
    palette.setColor(QPalette::HighlightedText, ToQColor(colors->Background));
  }
  // The square of a check box or radio button stays white with a black mark, as such boxes always
  // were drawn; otherwise a box on the program's black background would not show at all.
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace torva
