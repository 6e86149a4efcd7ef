#include "platform/qt/template_layout_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/qt/control_paint.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/dialog_units.h"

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

bool IsCheck(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::ThreeState || kind == ControlKind::Radio;
}

bool IsText(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Value; }

// Where a check box or radio button draws its square, or its text, by its own style.
QRect PartOf(const QAbstractButton& button, ControlKind kind, bool square) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const bool radio = kind == ControlKind::Radio;
  const QStyle::SubElement part = square ? (radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator)
                                         : (radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents);
  return button.style()->subElementRect(part, &option, &button);
}

// Where a closed drop-down list draws its line's text.
QRect LineFieldOf(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  option.subControls = QStyle::SC_All;
  return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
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
    case ControlKind::Radio:
      return text + PartOf(static_cast<const QAbstractButton&>(widget), spec.Kind, false).x();
    case ControlKind::Label:
      return text;
    default:
      return 0;
  }
}

// The texts a control shows: its own, or what the window writes into it.
std::vector<QString> ShownTexts(const ControlSpec& spec, const LayoutCheckOptions& options) {
  std::vector<QString> texts;
  if (auto at = options.Contents.find(spec.Id); spec.Id != kNoControl && at != options.Contents.end()) {
    for (const std::string& text : at->second) texts.push_back(QString::fromStdString(text));
  } else if (!spec.Text.empty()) {
    texts.push_back(WithoutMnemonic(QString::fromStdString(spec.Text)));
  }
  return texts;
}

// The ink of one line of a label's text: from its first to its last character across, the height
// of a capital letter down to the baseline, where the label's alignment puts it.
QRect TextInk(const QLabel& label, const QString& text) {
  const QFontMetrics metrics(label.font());
  const QRect box = label.geometry();
  const int width = metrics.horizontalAdvance(text);
  int x = box.x();
  const Qt::Alignment align = label.alignment();
  if (align & Qt::AlignRight) x = box.x() + box.width() - width;
  if (align & Qt::AlignHCenter) x = box.x() + (box.width() - width) / 2;
  const int top = (align & Qt::AlignTop) ? box.y() : box.y() + (box.height() - metrics.height()) / 2;
  const int baseline = top + metrics.ascent();
  return QRect(x, baseline - metrics.capHeight(), width, metrics.capHeight());
}

struct Ink {
  const ControlSpec* Spec;
  QRect Rect;
  QString Text;
};

// Horizontal room between two boxes on the same line, negative when they overlap; nullopt when
// they share no line.
std::optional<int> GapBetween(const QRect& a, const QRect& b) {
  if (a.bottom() < b.top() || b.bottom() < a.top()) return std::nullopt;
  if (a.right() < b.left()) return b.left() - a.right() - 1;
  if (b.right() < a.left()) return a.left() - b.right() - 1;
  return -1;
}

class ReadabilityCheck {
 public:
  ReadabilityCheck(const BuiltLayout& built, const LayoutCheckOptions& options, const DialogUnits& units,
                   std::string at, std::vector<std::string>& problems)
      : built_(built), options_(options), at_(std::move(at)), problems_(problems),
        // Half a character between two texts (a pixel less for rounding), and two pixels
        // between a text and a control; less reads as one word, or as a text cut by the control.
        textGap_(std::max(2, units.X(2) - 1)), controlGap_(2),
        // At the right edge as wide a margin as the layouts keep at the left, half a character.
        edgeMargin_(std::max(2, units.X(2))) {}

  void Run() {
    for (const BuiltControl& control : built_.Controls) {
      if (HasFlag(control.Spec->Flags, ControlFlags::WordWrap)) continue;
      if (IsText(control.Spec->Kind)) CollectInk(control);
      if (IsCheck(control.Spec->Kind)) CheckSquare(control);
      if (control.Spec->Kind == ControlKind::DropDown) CheckLines(control);
      if (IsInteractive(control.Spec->Kind)) CheckRightEdge(*control.Spec, Drawn(control));
    }
    CheckNeighbours();
  }

 private:
  void Report(const std::string& problem) { problems_.push_back(at_ + problem); }

  // What a user sees of a control: a check box ends where its text ends, whatever room it has.
  static QRect Drawn(const BuiltControl& control) {
    QRect place = control.Widget->geometry();
    if (IsCheck(control.Spec->Kind)) place.setWidth(std::min(place.width(), TextNeed(*control.Spec, *control.Widget)));
    return place;
  }

  void CollectInk(const BuiltControl& control) {
    const auto* label = qobject_cast<const QLabel*>(control.Widget);
    if (label == nullptr) return;
    const QRect box = label->geometry();
    for (const QString& text : ShownTexts(*control.Spec, options_)) {
      const QRect ink = TextInk(*label, text);
      if (control.Spec->Kind == ControlKind::Value && (ink.left() < box.left() || ink.right() > box.right())) {
        Report("the text \"" + text.toStdString() + "\" of " + Describe(*control.Spec) + " needs " +
               std::to_string(ink.width()) + " px but the control is " + std::to_string(box.width()) +
               " px wide");
      }
      CheckRightEdge(*control.Spec, ink);
      inks_.push_back({control.Spec, ink, text});
    }
  }

  // A square smaller than a capital is lost beside its text; one taller than a line of text
  // dwarfs it.
  void CheckSquare(const BuiltControl& control) {
    const auto& button = static_cast<const QAbstractButton&>(*control.Widget);
    const QFontMetrics metrics(button.font());
    const QRect square = PartOf(button, control.Spec->Kind, true);
    const int least = metrics.capHeight() + 2;
    const int most = metrics.height() + 1;
    if (square.height() < least || square.height() > most || square.width() < least || square.width() > most) {
      Report("the square of " + Describe(*control.Spec) + " is " + std::to_string(square.width()) + "x" +
             std::to_string(square.height()) + " px beside text " + std::to_string(metrics.height()) +
             " px high (capitals " + std::to_string(metrics.capHeight()) + " px)");
    }
  }

  // Every line a drop-down list offers is readable whole in the closed box, beside its arrow.
  void CheckLines(const BuiltControl& control) {
    auto* combo = qobject_cast<QComboBox*>(control.Widget);
    if (combo == nullptr) return;
    const QRect field = LineFieldOf(*combo);
    const QFontMetrics metrics(combo->font());
    for (const QString& line : ShownTexts(*control.Spec, options_)) {
      // The line is drawn a pixel in from each side of its field.
      const int need = metrics.horizontalAdvance(line) + 2;
      if (need > field.width()) {
        Report("the line \"" + line.toStdString() + "\" of " + Describe(*control.Spec) + " needs " +
               std::to_string(need) + " px but the box shows " + std::to_string(field.width()) +
               " px beside its arrow");
      }
    }
  }

  void CheckRightEdge(const ControlSpec& spec, const QRect& place) {
    const int room = built_.Client.width() - (place.x() + place.width());
    if (room < 0 || room >= edgeMargin_) return;  // beyond the edge it lies outside the client area
    Report(Describe(spec) + " " + Where(place) + " ends " + std::to_string(room) +
           " px from the right edge of the client area (" + std::to_string(built_.Client.width()) +
           " px wide); the layout keeps " + std::to_string(edgeMargin_) + " px");
  }

  // No text runs into another text or into a control on its line.
  void CheckNeighbours() {
    for (std::size_t i = 0; i < inks_.size(); ++i) {
      for (std::size_t j = i + 1; j < inks_.size(); ++j) {
        if (inks_[i].Spec == inks_[j].Spec || Allowed(options_, inks_[i].Spec->Id, inks_[j].Spec->Id)) continue;
        const std::optional<int> gap = GapBetween(inks_[i].Rect, inks_[j].Rect);
        if (gap && *gap < textGap_) ReportRunInto(inks_[i], Describe(*inks_[j].Spec) + " \"" + inks_[j].Text.toStdString() + "\"", *gap);
      }
      for (const BuiltControl& control : built_.Controls) {
        if (!IsInteractive(control.Spec->Kind) || Allowed(options_, inks_[i].Spec->Id, control.Spec->Id)) continue;
        const std::optional<int> gap = GapBetween(inks_[i].Rect, Drawn(control));
        if (gap && *gap < controlGap_) ReportRunInto(inks_[i], Describe(*control.Spec), *gap);
      }
    }
  }

  void ReportRunInto(const Ink& ink, const std::string& other, int gap) {
    Report("the text \"" + ink.Text.toStdString() + "\" of " + Describe(*ink.Spec) + " " + Where(ink.Rect) +
           (gap < 0 ? " runs into " : " touches ") + other + " (" + std::to_string(gap) + " px apart)");
  }

  const BuiltLayout& built_;
  const LayoutCheckOptions& options_;
  std::string at_;
  std::vector<std::string>& problems_;
  int textGap_;
  int controlGap_;
  int edgeMargin_;
  std::vector<Ink> inks_;
};

}  // namespace

std::vector<std::string> CheckTemplateLayout(const DialogTemplate& layout, int points,
                                             const LayoutCheckOptions& asked) {
  LayoutCheckOptions options = asked;
  options.MayOverlap.insert(options.MayOverlap.end(), layout.NeverShownTogether.begin(),
                            layout.NeverShownTogether.end());
  std::vector<std::string> problems;
  const std::string at = "template \"" + layout.Name + "\" at " + std::to_string(points) + " points: ";
  QWidget client;
  const BuiltLayout built = BuildControls(layout, points, &client);
  const QRect area(QPoint(0, 0), built.Client);
  const bool sized = layout.Width > 0 && layout.Height > 0;

  for (const BuiltControl& control : built.Controls) {
    PaintControl(control.Widget, options.Colors);
    auto* combo = qobject_cast<QComboBox*>(control.Widget);
    if (combo == nullptr) continue;
    combo->ensurePolished();
    for (const QString& line : ShownTexts(*control.Spec, options)) combo->addItem(line);
  }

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

  if (options.TextMustFit && sized) {
    const DialogUnits units(client.font());
    ReadabilityCheck(built, options, units, at, problems).Run();
  }
  return problems;
}

}  // namespace torva
