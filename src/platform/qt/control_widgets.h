#pragma once
// The widgets of a template, built into a client area at a font size: one widget per control, in
// template order (which is also the Tab order), placed by dialog units. Wiring them to a window's
// state and events is the window host's business (qt_window_host.h).

#include <QComboBox>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/dialog_template.h"

class QListWidget;
class QToolButton;

namespace torva {

// A vertical scroll bar used as a spin: just its two arrows, one above the other. The arrows
// repeat while held; Up and Down keys step it when it has the focus.
class SpinArrows : public QWidget {
 public:
  explicit SpinArrows(QWidget* parent);
  std::function<void(bool up)> OnStep;
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowFocus(bool focused);

  QToolButton* up_;
  QToolButton* down_;
};

// A drop-down list whose arrow stays plainly visible in the program's colours.
class DropDownList : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

struct BuiltControl {
  const ControlSpec* Spec;
  QWidget* Widget;
};

struct BuiltLayout {
  QSize Client;                        // the template's client area in pixels
  std::vector<BuiltControl> Controls;  // template order
};

// The point size a template is built at: the size asked for, else the template's own.
int EffectivePoints(const DialogTemplate& layout, int askedPoints);

BuiltLayout BuildControls(const DialogTemplate& layout, int points, QWidget* client);
// The template's client area in pixels at a point size, without building it.
QSize ClientSize(const DialogTemplate& layout, int points);

// Where a line's text starts inside a list, in pixels from the list's left edge.
int ListTextStart(const QListWidget& list);
// Puts each column heading of the template over its list column (ControlSpec::HeadingOf).
void PlaceColumnHeadings(const BuiltLayout& built);

// The text without its mnemonic marks ("&&" stays one '&').
QString WithoutMnemonic(const QString& text);

}  // namespace torva
