// The print preview on the Qt desktop: a window of its own with both scroll bars around a white
// drawing surface that shows the sheet; released keys scroll it, resizing resets the offsets, Exit
// closes it; on a high-DPI screen it draws the sheet with every device pixel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>

#include "../support/design_builder.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"
#include "sheets/print_preview.h"
#include "sheets/sheet_canvas.h"

namespace torva {
namespace {

using namespace torva::testing;

const DialogTemplate& OwnerTemplate() {
  static const DialogTemplate t{.Name = "Owner", .Caption = "Owner", .Menus = {{.Text = "&Mech", .Id = 7}}};
  return t;
}

// A preview of a 50-ton design, owned by a window of its own.
class PreviewQtTest : public QtTest {
 protected:
  PreviewWindow* OpenPreview() {
    desktop.OpenModeless(owner, kNoWindow);
    Settle(*session);
    return previews.Open(owner.Id(), *session, "Lancer");
  }

  QtDesktop desktop;
  Window owner{OwnerTemplate()};
  std::unique_ptr<MechEditSession> session = NewDesign("Lancer", ClanMech, 50, 4, 10);
  PrintPreviews previews{desktop, {}};
};

int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return inked;
}

TEST_F(PreviewQtTest, ShowsTheSheetScrollsOnKeysAndClosesOnExit) {
  PreviewWindow* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  QWidget* frame = desktop.WidgetOf(*preview);
  ASSERT_NE(frame, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Lancer"));
  EXPECT_TRUE(frame->isWindow());
  EXPECT_EQ(frame->parentWidget(), desktop.WidgetOf(owner));
  const QList<QScrollBar*> bars = frame->findChildren<QScrollBar*>();
  ASSERT_EQ(bars.size(), 2);
  for (QScrollBar* bar : bars) {
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 100);
  }

  QWidget* surface = QApplication::focusWidget();
  ASSERT_NE(surface, nullptr);
  EXPECT_GT(InkedPixels(surface->grab().toImage()), 500);
  EXPECT_EQ(preview->ClientSize().Width, surface->width());
  EXPECT_GT(CanvasOf(*session).CellHeight, 0);

  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(surface, &press);
  EXPECT_EQ(preview->ScrollPos(kFrameVScrollBar), 1);  // keys act when released
  QApplication::sendEvent(surface, &release);
  EXPECT_EQ(preview->ScrollPos(kFrameVScrollBar), 11);
  QApplication::processEvents();
  QScrollBar* vertical = bars[0]->orientation() == Qt::Vertical ? bars[0] : bars[1];
  EXPECT_EQ(vertical->value(), 11);
  const SheetCanvas& canvas = CanvasOf(*session);
  EXPECT_EQ(canvas.ScrollY, ((canvas.CellHeight * 94 - surface->height()) / 100) * 11);

  frame->showNormal();
  frame->resize(500, 400);
  QApplication::processEvents();
  EXPECT_EQ(canvas.ScrollY, 0);
  EXPECT_EQ(preview->ClientSize().Width, surface->width());

  auto* main = qobject_cast<QMainWindow*>(frame);
  ASSERT_NE(main, nullptr);
  QAction* exit = nullptr;
  for (QAction* action : main->menuBar()->actions())
    if (action->text() == QStringLiteral("E&xit")) exit = action;
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(previews.OpenWindows().empty());
}

// At a device pixel ratio of 2 the sheet is drawn with every device pixel: its picture is twice as
// wide and high as the window, and not the picture of ratio 1 blown up (as a picture kept in window
// pixels would be shown). CTest runs it once more with QT_SCALE_FACTOR=2.
TEST_F(PreviewQtTest, TheSheetUsesEveryDevicePixel) {
  PreviewWindow* preview = OpenPreview();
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
