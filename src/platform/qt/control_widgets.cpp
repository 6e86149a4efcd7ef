#include "platform/qt/control_widgets.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/qt/control_style.h"
#include "platform/qt/dialog_units.h"

namespace torva {
namespace {

bool HasMnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return true;
    ++i;
  }
  return false;
}

Qt::Alignment LabelAlignment(ControlFlags flags) {
  if (HasFlag(flags, ControlFlags::AlignRight)) return Qt::AlignRight | Qt::AlignVCenter;
  if (HasFlag(flags, ControlFlags::AlignCenter)) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* MakeWidget(const ControlSpec& spec, QWidget* client) {
  const QString text = QString::fromStdString(spec.Text);
  switch (spec.Kind) {
    case ControlKind::Button: {
      auto* button = new QPushButton(text, client);
      button->setDefault(HasFlag(spec.Flags, ControlFlags::Default));
      return button;
    }
    case ControlKind::CheckBox:
    case ControlKind::ThreeState: {
      auto* box = new QCheckBox(text, client);
      box->setTristate(spec.Kind == ControlKind::ThreeState);
      if (HasFlag(spec.Flags, ControlFlags::TextLeft)) box->setLayoutDirection(Qt::RightToLeft);
      return box;
    }
    case ControlKind::Radio: {
      auto* radio = new QRadioButton(text, client);
      radio->setAutoExclusive(false);  // the window's state decides the group
      if (HasFlag(spec.Flags, ControlFlags::TextLeft)) radio->setLayoutDirection(Qt::RightToLeft);
      return radio;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(text, client);
    case ControlKind::Label:
    case ControlKind::Value: {
      auto* label = new QLabel(client);
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setAlignment(LabelAlignment(spec.Flags));
      if (HasFlag(spec.Flags, ControlFlags::WordWrap)) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      }
      return label;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, client);
      if (spec.Limit > 0) edit->setMaxLength(spec.Limit);
      return edit;
    }
    case ControlKind::List: {
      auto* list = new QListWidget(client);
      list->setSelectionMode(HasFlag(spec.Flags, ControlFlags::MultiSelect)
                                 ? QAbstractItemView::MultiSelection
                                 : QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      return list;
    }
    case ControlKind::DropDown:
      return new DropDownList(client);
    case ControlKind::Spin:
      return new SpinArrows(client);
    case ControlKind::HScrollBar:
      return new QScrollBar(Qt::Horizontal, client);
    case ControlKind::VScrollBar:
      return new QScrollBar(Qt::Vertical, client);
  }
  return new QWidget(client);
}

const BuiltControl* BuiltById(const BuiltLayout& built, int id) {
  for (const BuiltControl& control : built.Controls)
    if (control.Spec->Id == id) return &control;
  return nullptr;
}

}  // namespace

int ListTextStart(const QListWidget& list) {
  return list.frameWidth() + list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
}

// Headings stand where their columns start: from the list's own left edge and the widths of its
// font's characters, not from dialog units, which round a character's width to whole pixels. A
// heading longer than its column starts a character early, and the headings of a list are drawn
// condensed as far as they must be for each to end half a character before the next: run
// together, "MinimumShortMedium" cannot be read.
void PlaceColumnHeadings(const BuiltLayout& built) {
  struct Heading {
    QWidget* Label;
    int Column;
    int Length;
  };
  std::map<QListWidget*, std::vector<Heading>> byList;
  for (const BuiltControl& control : built.Controls) {
    const ControlSpec& spec = *control.Spec;
    if (spec.HeadingOf == 0) continue;
    const BuiltControl* owner = BuiltById(built, spec.HeadingOf);
    auto* list = owner == nullptr ? nullptr : qobject_cast<QListWidget*>(owner->Widget);
    if (list == nullptr) continue;
    const std::vector<int>& starts = owner->Spec->ColumnStarts;
    if (spec.HeadingColumn < 0 || spec.HeadingColumn >= static_cast<int>(starts.size())) continue;
    byList[list].push_back({control.Widget, starts[static_cast<std::size_t>(spec.HeadingColumn)],
                            static_cast<int>(WithoutMnemonic(QString::fromStdString(spec.Text)).size())});
  }
  constexpr double kGap = 0.5;        // characters between two headings
  constexpr int kMostCondensed = 70;  // percent of the face's width; narrower does not read
  for (auto& [list, headings] : byList) {
    std::sort(headings.begin(), headings.end(), [](const Heading& a, const Heading& b) { return a.Column < b.Column; });
    const std::size_t count = headings.size();
    // A heading that does not fit before the next column starts a character early.
    std::vector<int> starts(count);
    for (std::size_t i = 0; i < count; ++i) {
      const Heading& h = headings[i];
      const bool fits = i + 1 == count || h.Length + kGap <= headings[i + 1].Column - h.Column;
      starts[i] = fits || (i > 0 && h.Column - 1 <= headings[i - 1].Column) ? h.Column : h.Column - 1;
    }
    // One width for all headings of a list, so that they read as one line: as condensed as the
    // tightest of them must be.
    int stretch = 100;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const double room = starts[i + 1] - starts[i] - kGap;
      if (room < headings[i].Length) {
        stretch = std::min(stretch, std::max(kMostCondensed, static_cast<int>(100.0 * room / headings[i].Length)));
      }
    }
    const QFontMetricsF font(list->font());
    const double character = font.horizontalAdvance(QLatin1Char('0'));
    const int textX = list->geometry().x() + ListTextStart(*list);
    for (std::size_t i = 0; i < count; ++i) {
      auto* label = static_cast<QLabel*>(headings[i].Label);
      if (stretch < 100) {
        QFont condensed = label->font();
        condensed.setStretch(stretch);
        label->setFont(condensed);
      }
      const int need = QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
      const int x = textX + static_cast<int>(std::lround(starts[i] * character));
      label->setGeometry(x, label->y(), need, label->height());
    }
  }
}

namespace {

// A solid triangle pointing up or down that fills the area.
void DrawArrow(QPainter& painter, const QRectF& area, bool up, const QColor& ink) {
  QPolygonF arrow;
  if (up) {
    arrow << QPointF(area.center().x(), area.top()) << area.bottomLeft() << area.bottomRight();
  } else {
    arrow << area.topLeft() << area.topRight() << QPointF(area.center().x(), area.bottom());
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  painter.drawPolygon(arrow);
  painter.restore();
}

// One arrow of a spin, drawn by us: a solid triangle in the text colour that fills most of the
// button, so that it reads at every size and on the program's black as well as on the system's
// colours. Pressed, it is drawn inverted; disabled, in the disabled text colour.
class SpinArrowButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const bool down = isDown();
    const QColor face = palette().color(group, QPalette::Button);
    const QColor ink = palette().color(group, QPalette::ButtonText);
    painter.fillRect(rect(), down ? ink : face);
    QColor edge = ink;
    edge.setAlpha(110);
    painter.setPen(edge);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF area = QRectF(rect()).adjusted(width() * 0.2, height() * 0.22, -width() * 0.2, -height() * 0.22);
    DrawArrow(painter, area, arrowType() == Qt::UpArrow, down ? face : ink);
  }
};

}  // namespace

// In the program's colours a style sheet draws the box, and its arrow is a faint mark of a fixed
// size; the arrow is drawn over it as a solid triangle in the text colour, behind a thin line,
// in proportion to the box. In the system's colours the platform's style draws it.
void DropDownList::paintEvent(QPaintEvent* event) {
  QComboBox::paintEvent(event);
  if (styleSheet().isEmpty()) return;
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  if (button.isEmpty()) return;
  QPainter painter(this);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QColor ink = palette().color(group, QPalette::ButtonText);
  painter.fillRect(button, palette().color(group, QPalette::Button));
  QColor edge = ink;
  edge.setAlpha(110);
  painter.setPen(edge);
  painter.drawLine(button.topLeft(), button.bottomLeft());
  const double across = button.width() * 0.56;
  const double high = across * 0.55;
  const QPointF centre = QRectF(button).adjusted(1, 0, 0, 0).center();
  DrawArrow(painter, QRectF(centre.x() - across / 2, centre.y() - high / 2, across, high), false, ink);
}

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), up_(new SpinArrowButton(this)), down_(new SpinArrowButton(this)) {
  for (QToolButton* button : {up_, down_}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(6, 6));
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  setFocusPolicy(Qt::StrongFocus);
  QObject::connect(up_, &QToolButton::clicked, this, [this] {
    if (OnStep) OnStep(true);
  });
  QObject::connect(down_, &QToolButton::clicked, this, [this] {
    if (OnStep) OnStep(false);
  });
}

void SpinArrows::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

// A spin with the focus shows it on its arrows, drawn in the selection colours: the arrows are
// all there is of it, and a user tabbing through the window has to see where the keys will go.
void SpinArrows::ShowFocus(bool focused) {
  for (QToolButton* button : {up_, down_}) {
    if (!focused) {
      button->setPalette(QPalette());
      continue;
    }
    QPalette marked;
    marked.setColor(QPalette::Button, palette().color(QPalette::Highlight));
    marked.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
    button->setPalette(marked);
  }
}

void SpinArrows::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  ShowFocus(true);
}

void SpinArrows::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  ShowFocus(false);
}

void SpinArrows::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && OnStep) {
    OnStep(event->key() == Qt::Key_Up);
    return;
  }
  QWidget::keyPressEvent(event);
}

int EffectivePoints(const DialogTemplate& layout, int askedPoints) {
  return askedPoints > 0 ? askedPoints : layout.FontPoints;
}

QString WithoutMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

QSize ClientSize(const DialogTemplate& layout, int points) {
  const DialogUnits units(DialogFont(layout.Face, points));
  return {units.X(layout.Width), units.Y(layout.Height)};
}

BuiltLayout BuildControls(const DialogTemplate& layout, int points, QWidget* client) {
  const QFont font = DialogFont(layout.Face, points);
  client->setFont(font);
  BuiltLayout built;
  // A window its own code sizes in pixels, without controls (a main window), has nothing to
  // measure in dialog units; its font's letters are then read only as far as it draws them.
  if (layout.Controls.empty() && layout.Width == 0 && layout.Height == 0) return built;
  const DialogUnits units(font);
  built.Client = QSize(units.X(layout.Width), units.Y(layout.Height));
  built.Controls.reserve(layout.Controls.size());

  for (const ControlSpec& spec : layout.Controls) {
    QWidget* widget = MakeWidget(spec, client);
    // Each control gets the dialog font outright: a desktop theme's own fonts for some kinds of
    // control (drop-down lists and their lines) would otherwise win over the inherited one.
    const QFont own = HasFlag(spec.Flags, ControlFlags::FixedPitch) && layout.Face != FontFace::FixedPitch
                          ? DialogFont(FontFace::FixedPitch, points)
                          : font;
    widget->setFont(own);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->view()->setFont(own);
    // Squares and arrows in proportion to the font, not at the platform's fixed pixel sizes; a
    // list's focused line framed with dots.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QListWidget*>(widget)) {
      widget->setStyle(ControlStyle::Shared());
    }
    QRect place = units.ToPixels(spec.Box);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // The template's height is that of the opened list; closed, the box is one line high. The
      // platform's least height for a box is far more than a line of the smallest sizes: a box
      // three lines high beside its one-line label would stand out of line with it.
      const int line = QFontMetrics(combo->font()).height() + 2;
      const int closed = std::min(combo->sizeHint().height(), line + 4);
      combo->setMaxVisibleItems(std::max(3, (place.height() - closed) / line));
      place.setHeight(closed);
    }
    widget->setGeometry(place);
    if (!IsInteractive(spec.Kind)) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else if (HasFlag(spec.Flags, ControlFlags::NoTabStop)) {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    widget->setVisible(!HasFlag(spec.Flags, ControlFlags::Hidden));
    widget->setEnabled(!HasFlag(spec.Flags, ControlFlags::Disabled));
    built.Controls.push_back({&spec, widget});
  }

  PlaceColumnHeadings(built);

  // A label's mnemonic moves to the next control that takes input, as dialogs always did.
  for (std::size_t i = 0; i < built.Controls.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(built.Controls[i].Widget);
    if (label == nullptr || !HasMnemonic(built.Controls[i].Spec->Text)) continue;
    for (std::size_t j = i + 1; j < built.Controls.size(); ++j) {
      if (IsInteractive(built.Controls[j].Spec->Kind)) {
        label->setTextFormat(Qt::AutoText);
        label->setBuddy(built.Controls[j].Widget);
        break;
      }
    }
  }
  return built;
}

}  // namespace torva
