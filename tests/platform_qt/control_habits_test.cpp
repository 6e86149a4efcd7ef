// Habits of the real widgets that a player relies on: a long text set into an edit box shows its
// start, clicking the radio button that is already on leaves it on, and the line of a list that
// has the keyboard focus is drawn as a dotted frame, never as a band that looks chosen.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "platform/qt/qt_desktop.h"
#include "qt_test_support.h"

namespace torva {
namespace {

const DialogTemplate& HabitsTemplate() {
  static const DialogTemplate t{
      .Name = "Habits",
      .Caption = "Habits",
      .Width = 200,
      .Height = 120,
      .Face = FontFace::FixedPitch,
      .FontPoints = 10,
      .Controls = {
          {106, ControlKind::Edit, "", {5, 5, 60, 12}, ControlFlags::None, 63},
          {102, ControlKind::Radio, "&Automatic", {5, 22, 80, 10}, ControlFlags::NewGroup},
          {103, ControlKind::Radio, "&Manual", {5, 34, 80, 10}},
          {101, ControlKind::List, "", {90, 5, 100, 60}, ControlFlags::MultiSelect},
      }};
  return t;
}

struct Habits : Window {
  Habits() : Window(HabitsTemplate()) {}
  void OnOpen() override {
    SetCheck(102, 1);
    for (const char* line : {"Atlas", "Bulwark", "Cinder", "Drake"}) AddItem(101, line);
  }
};

class ControlHabits : public QtTest {
 protected:
  ControlHabits() { desktop.OpenModeless(window, kNoWindow, {.FontPoints = 10}); }
  template <class W>
  W* Widget(int id) {
    return dynamic_cast<W*>(desktop.ControlWidget(window, id));
  }
  QtDesktop desktop;
  Habits window;
};

TEST_F(ControlHabits, ALongTextSetIntoAnEditBoxShowsItsStart) {
  const std::string name = "Bulwark Magistrate BM-1 of the Long Watch, refitted at Ironfield";
  window.SetText(106, name.substr(0, 63));
  QCoreApplication::processEvents();
  auto* edit = Widget<QLineEdit>(106);
  EXPECT_EQ(edit->text().toStdString(), name.substr(0, 63));
  EXPECT_EQ(edit->cursorPosition(), 0);
  // What the box shows begins with the name's first letters: the cursor stands at its left end.
  EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->width() / 4);
}

TEST_F(ControlHabits, ClickingTheRadioButtonThatIsOnLeavesItOn) {
  auto* automatic = Widget<QRadioButton>(102);
  auto* manual = Widget<QRadioButton>(103);
  ASSERT_TRUE(automatic->isChecked());
  automatic->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(automatic->isChecked());
  EXPECT_EQ(window.Check(102), 1);
  manual->click();
  manual->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(manual->isChecked());
  EXPECT_FALSE(automatic->isChecked());
  EXPECT_EQ(window.Check(103), 1);
  EXPECT_EQ(window.Check(102), 0);
}

// The keyboard's line, not chosen: its inside is the list's own background, framed by dots; a
// chosen line is filled.
TEST_F(ControlHabits, TheFocusedLineOfAListIsADottedFrameNotABand) {
  auto* list = Widget<QListWidget>(101);
  QWidget* top = list->window();
  top->activateWindow();
  list->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  ASSERT_TRUE(list->hasFocus());
  list->item(3)->setSelected(true);
  QCoreApplication::processEvents();
  PressKey(list, Qt::Key_Up);  // the keyboard moves on without choosing
  QCoreApplication::processEvents();
  ASSERT_EQ(list->currentRow(), 2);
  EXPECT_EQ(window.SelectedItems(101), std::vector<int>{3});

  const QImage picture = list->viewport()->grab().toImage();
  const auto at = [&](int x, int y) {
    return picture.pixelColor(x * picture.width() / list->viewport()->width(),
                              y * picture.height() / list->viewport()->height());
  };
  const QRect focused = list->visualItemRect(list->item(2));
  const QRect chosen = list->visualItemRect(list->item(3));
  const QRect plain = list->visualItemRect(list->item(0));
  // Inside the frame, right of the letters: the same background as a line neither chosen nor focused.
  const int x = focused.right() - 4;
  const QColor background = at(x, plain.center().y());
  EXPECT_EQ(at(x, focused.center().y()), background);
  EXPECT_NE(at(x, chosen.center().y()), background);
  // Along the frame's top edge, dots: ink and background by turns.
  int changes = 0;
  for (int px = focused.left() + 2; px < focused.right() - 2; ++px)
    changes += at(px, focused.top()) != at(px + 1, focused.top()) ? 1 : 0;
  EXPECT_GT(changes, focused.width() / 4);
}

}  // namespace
}  // namespace torva
