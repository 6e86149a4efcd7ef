#include "platform/qt/template_layout_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/qt/control_widgets.h"

namespace torva {
namespace {

std::string Describe(const ControlSpec& spec) {
  if (spec.Id != kNoControl) return "control " + std::to_string(spec.Id);
  return "label \"" + spec.Text + "\"";
}

std::string Where(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
         std::to_string(r.width()) + "x" + std::to_string(r.height()) + " px)";
}

bool Allowed(const LayoutCheckOptions& options, int a, int b) {
  return std::any_of(options.MayOverlap.begin(), options.MayOverlap.end(), [a, b](const auto& pair) {
    return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
  });
}

// Width the control's own text needs, or 0 when its text is not fixed.
int TextNeed(const ControlSpec& spec, const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  const int text = metrics.horizontalAdvance(WithoutMnemonic(QString::fromStdString(spec.Text)));
  const QStyle* style = widget.style();
  switch (spec.Kind) {
    case ControlKind::Button:
      return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
    case ControlKind::CheckBox:
    case ControlKind::ThreeState:
      return text + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget) +
             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget);
    case ControlKind::Radio:
      return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &widget) +
             style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &widget);
    case ControlKind::Label:
      return text;
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::string> CheckTemplateLayout(const DialogTemplate& layout, int points,
                                             const LayoutCheckOptions& options) {
  std::vector<std::string> problems;
  const std::string at = "template \"" + layout.Name + "\" at " + std::to_string(points) + " points: ";
  QWidget client;
  const BuiltLayout built = BuildControls(layout, points, &client);
  const QRect area(QPoint(0, 0), built.Client);
  const bool sized = layout.Width > 0 && layout.Height > 0;

  std::map<int, int> seen;
  for (const BuiltControl& control : built.Controls) {
    const ControlSpec& spec = *control.Spec;
    if (spec.Id != kNoControl && ++seen[spec.Id] == 2) {
      problems.push_back(at + "control id " + std::to_string(spec.Id) + " is used twice");
    }
    const QRect place = control.Widget->geometry();
    if (sized && !area.contains(place)) {
      problems.push_back(at + Describe(spec) + " " + Where(place) + " lies outside the client area " +
                         Where(area));
    }
    if (options.TextMustFit && HasFlag(spec.Flags, ControlFlags::WordWrap)) {
      // A wrapped text must fit the control's height once broken into lines at its width.
      const QFontMetrics metrics(control.Widget->font());
      const int need = metrics
                           .boundingRect(QRect(0, 0, place.width(), 0), Qt::TextWordWrap,
                                         QString::fromStdString(spec.Text))
                           .height();
      if (need > place.height()) {
        problems.push_back(at + "the wrapped text of " + Describe(spec) + " needs " + std::to_string(need) +
                           " px but the control is " + std::to_string(place.height()) + " px high");
      }
    } else if (options.TextMustFit) {
      const int need = TextNeed(spec, *control.Widget);
      if (need > place.width()) {
        problems.push_back(at + "the text of " + Describe(spec) + " needs " + std::to_string(need) +
                           " px but the control is " + std::to_string(place.width()) + " px wide");
      }
    }
  }

  for (std::size_t i = 0; i < built.Controls.size(); ++i) {
    const ControlSpec& a = *built.Controls[i].Spec;
    if (!IsInteractive(a.Kind)) continue;
    for (std::size_t j = i + 1; j < built.Controls.size(); ++j) {
      const ControlSpec& b = *built.Controls[j].Spec;
      if (!IsInteractive(b.Kind) || Allowed(options, a.Id, b.Id)) continue;
      const QRect ra = built.Controls[i].Widget->geometry();
      const QRect rb = built.Controls[j].Widget->geometry();
      if (ra.intersects(rb)) {
        problems.push_back(at + Describe(a) + " " + Where(ra) + " overlaps " + Describe(b) + " " +
                           Where(rb));
      }
    }
  }
  return problems;
}

}  // namespace torva
