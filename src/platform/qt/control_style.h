#pragma once
// The style of the controls built from a template: the platform's own style, except that the
// parts it draws at a fixed pixel size follow the control's font instead, so that a dialog built
// at 5 points or at 16 points keeps its proportions. A check box or radio button square is about
// a capital letter plus a little, its gap to the text half a character; a drop-down list's arrow
// is as wide as a line of text is high. The line of a list that has the keyboard focus is framed
// with dots in the line's text colour: the platform's own focus mark on a line is a light band,
// which looks like a chosen line.

#include <QFontMetrics>
#include <QProxyStyle>

namespace torva {

class ControlStyle : public QProxyStyle {
 public:
  ControlStyle();

  // The one instance the controls share; it lives as long as the application.
  static ControlStyle* Shared();

  // The side of a check-box or radio-button square beside text of this font.
  static int SquareSide(const QFontMetrics& metrics);
  // The gap between such a square and its text.
  static int SquareToText(const QFontMetrics& metrics);
  // The width of a drop-down list's arrow button.
  static int DropDownArrowWidth(const QFontMetrics& metrics);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace torva
