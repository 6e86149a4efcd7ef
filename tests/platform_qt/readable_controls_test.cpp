// Readable at every size and in both colour schemes: at the small sizes each character of the
// fixed-pitch face is exactly four dialog units wide and a zero does not read as an eight; every
// control keeps the dialog font whatever the desktop's theme gives its kind; a disabled control
// looks disabled in the program's colours; spin arrows are drawn in the text colour.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include "platform/qt/control_widgets.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

const DialogTemplate& PanelTemplate() {
  static const DialogTemplate t{
      .Name = "Panel",
      .Caption = "Panel",
      .Width = 120,
      .Height = 60,
      .Face = FontFace::FixedPitch,
      .FontPoints = 8,
      .Controls = {{105, ControlKind::Spin, "", {4, 4, 9, 14}},
                   {107, ControlKind::DropDown, "", {20, 4, 60, 40}},
                   {126, ControlKind::Button, "&OK", {20, 30, 40, 14}, ControlFlags::Disabled},
                   {127, ControlKind::Button, "&Cancel", {70, 30, 40, 14}}}};
  return t;
}

struct Panel : Window {
  Panel() : Window(PanelTemplate()) {}
  std::optional<ControlColors> ColorsFor(ColorTarget target, int) const override {
    const Rgb white{255, 255, 255}, black{0, 0, 0}, blue{0, 0, 255};
    if (target == ColorTarget::Edit || target == ColorTarget::List) return ControlColors{white, blue};
    return ControlColors{white, black};
  }
};

class ReadableControls : public QtTest {};

TEST_F(ReadableControls, AtTheSmallSizesACharacterIsFourUnitsWide) {
  for (int points = 5; points <= 7; ++points) {
    const QFont font = DialogFont(FontFace::FixedPitch, points);
    const DialogUnits units(font);
    const double advance = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Center Torso")) / 12.0;
    EXPECT_DOUBLE_EQ(advance * 4 / units.BaseWidth(), 4.0) << points << " points";
  }
  // From 8 points on the face is drawn as it always was.
  EXPECT_EQ(DialogFont(FontFace::FixedPitch, 8).hintingPreference(), QFont::PreferDefaultHinting);
  EXPECT_EQ(DialogFont(FontFace::FixedPitch, 8).families().value(0, DialogFont(FontFace::FixedPitch, 8).family()),
            QStringLiteral("Courier New"));
  EXPECT_EQ(DialogFont(FontFace::FixedPitch, 5).families().value(0), QStringLiteral("Noto Mono"));
}

TEST_F(ReadableControls, ControlsKeepTheDialogFontAndDisabledOnesLookDisabled) {
  QtDesktop desktop;
  Panel panel;
  desktop.OpenModeless(panel, kNoWindow);
  auto* combo = qobject_cast<QComboBox*>(desktop.ControlWidget(panel, 107));
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(combo->font().family(), DialogFont(FontFace::FixedPitch, 8).family());
  EXPECT_EQ(combo->view()->font().family(), combo->font().family());

  auto* ok = desktop.ControlWidget(panel, 126);
  auto* cancel = desktop.ControlWidget(panel, 127);
  ASSERT_FALSE(ok->isEnabled());
  EXPECT_NE(ok->palette().color(QPalette::Disabled, QPalette::ButtonText),
            cancel->palette().color(QPalette::Active, QPalette::ButtonText));
  const QImage enabled = cancel->grab().toImage();
  const QImage disabled = ok->grab().toImage();
  const auto whitePixels = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    return count;
  };
  EXPECT_GT(whitePixels(enabled), 0);
  EXPECT_EQ(whitePixels(disabled), 0) << "the disabled button's text is not drawn white";

  // The spin's arrows are drawn in the text colour, large enough to see.
  auto* spin = dynamic_cast<SpinArrows*>(desktop.ControlWidget(panel, 105));
  ASSERT_NE(spin, nullptr);
  const QImage arrow = spin->DownButton()->grab().toImage();
  int bright = 0;
  for (int y = 0; y < arrow.height(); ++y)
    for (int x = 0; x < arrow.width(); ++x) bright += qGray(arrow.pixel(x, y)) > 200 ? 1 : 0;
  EXPECT_GE(bright, arrow.width() * arrow.height() / 12);
}

}  // namespace
}  // namespace torva
