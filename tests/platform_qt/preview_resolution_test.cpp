// The print preview on a high-DPI screen draws the sheet with every device pixel: at a device
// pixel ratio of 2 its picture is twice as wide and high as the window, and it is not the picture
// of ratio 1 blown up (the way a picture kept in window pixels would be shown). CTest runs this
// once more with QT_SCALE_FACTOR=2.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "../support/design_builder.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"
#include "sheets/print_preview.h"

namespace torva {
namespace {

using namespace torva::testing;

const DialogTemplate& OwnerTemplate() {
  static const DialogTemplate t{.Name = "Owner", .Caption = "Owner", .Menus = {{.Text = "&Mech", .Id = 7}}};
  return t;
}

class PreviewResolution : public QtTest {};

TEST_F(PreviewResolution, TheSheetUsesEveryDevicePixel) {
  QtDesktop desktop;
  Window owner(OwnerTemplate());
  desktop.OpenModeless(owner, kNoWindow);
  auto session = NewDesign("Lancer", ClanMech, 50, 4, 10);
  Settle(*session);
  PrintPreviews previews(desktop, {});
  PreviewWindow* preview = previews.Open(owner.Id(), *session, "Lancer");
  ASSERT_NE(preview, nullptr);
  QApplication::processEvents();
  QWidget* surface = QApplication::focusWidget();
  ASSERT_NE(surface, nullptr);

  const qreal ratio = surface->devicePixelRatioF();
  const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.width(), qRound(surface->width() * ratio));
  ASSERT_EQ(shown.height(), qRound(surface->height() * ratio));
  if (ratio == 1.0) return;

  // The same surface drawn at ratio 1 and blown up to the screen's pixels.
  QImage logical(surface->size(), QImage::Format_RGB32);
  logical.setDevicePixelRatio(1.0);
  logical.fill(Qt::white);
  surface->render(&logical);
  const QImage blownUp = logical.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  int inked = 0, different = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const bool ink = qGray(shown.pixel(x, y)) < 128;
      inked += ink ? 1 : 0;
      different += ink != (qGray(blownUp.pixel(x, y)) < 128) ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 2000);
  // Glyphs and lines drawn at twice the resolution have their own shapes, not doubled pixels.
  EXPECT_GT(different, inked / 10) << inked << " inked pixels";
}

}  // namespace
}  // namespace torva
