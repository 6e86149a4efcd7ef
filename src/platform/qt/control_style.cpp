#include "platform/qt/control_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "platform/qt/program_style.h"

namespace torva {
namespace {

QFontMetrics MetricsOf(const QStyleOption* option, const QWidget* widget) {
  if (widget != nullptr) return QFontMetrics(widget->font());
  if (option != nullptr) return option->fontMetrics;
  return QFontMetrics(QApplication::font());
}

}  // namespace

ControlStyle::ControlStyle() : QProxyStyle(ProgramStyle::NewPlatformStyle()) {}

ControlStyle* ControlStyle::Shared() {
  static QPointer<ControlStyle> shared;
  if (shared.isNull()) {
    shared = new ControlStyle();
    shared->setParent(QCoreApplication::instance());
  }
  return shared.data();
}

int ControlStyle::SquareSide(const QFontMetrics& metrics) { return std::max(7, metrics.ascent() + 2); }

int ControlStyle::SquareToText(const QFontMetrics& metrics) {
  return std::max(3, (metrics.averageCharWidth() + 1) / 2);
}

int ControlStyle::DropDownArrowWidth(const QFontMetrics& metrics) { return std::max(9, metrics.height()); }

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return SquareSide(MetricsOf(option, widget));
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return SquareToText(MetricsOf(option, widget));
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

// The arrow button keeps the platform's place at the right end of the box and takes the width
// the font asks for; the line's field grows or shrinks by the difference.
QRect ControlStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                   const QWidget* widget) const {
  const QRect base = QProxyStyle::subControlRect(control, option, part, widget);
  if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField)) return base;
  const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
  const int shift = arrow.width() - DropDownArrowWidth(MetricsOf(option, widget));
  if (part == SC_ComboBoxArrow) return base.adjusted(shift, 0, 0, 0);
  return base.adjusted(0, 0, shift, 0);
}

// The line with the keyboard focus is drawn as a plain line, its background saying only whether it
// is chosen (the platform tints the focused line as if chosen), and then framed with dots in the
// line's text colour.
void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
  if (element != CE_ItemViewItem || item == nullptr || !(item->state & State_HasFocus) ||
      qobject_cast<const QAbstractItemView*>(widget) == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QStyleOptionViewItem plain(*item);
  plain.state &= ~(State_HasFocus | State_MouseOver);
  QProxyStyle::drawControl(element, &plain, painter, widget);
  const QPalette::ColorRole ink = item->state & State_Selected ? QPalette::HighlightedText : QPalette::Text;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(item->palette.color(ink), 1, Qt::DotLine));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(item->rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace torva
