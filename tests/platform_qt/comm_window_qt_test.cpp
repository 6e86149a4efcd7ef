// The communication window on the Qt desktop: Enter in the main window opens it (one at a time,
// and again after it closed), it shows its ports and dialing choice, Tab walks its controls, and
// its layout is sound.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "link/comm_station.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/template_layout_check.h"
#include "platform/script/recording_serial_port.h"
#include "qt_test_support.h"
#include "shell/program.h"

namespace torva {
namespace {

// Each test starts a program on a Qt desktop whose hook hands the opening of the communication
// window to the station. A test sends Return to the main window's widget, asks the station for the
// window that is open now, and finds its controls by id. The desktop, the recording ports and the
// station are shared by the helpers and the test bodies, so a control can be looked up only while
// the station has a window open.
class CommWindowQt : public QtTest {
 protected:
  void SetUp() override {
    program_ = std::make_unique<Forgebay>(
        desktop_, StartOptions{.Arguments = {QDir(folder_.path()).filePath("COMM.MEC").toStdString()},
                               .StartFolder = folder_.path().toStdString(),
                               .Hooks = {.OpenCommunicationWindow = [this] {
                                 // program_ is read when the hook runs, not when it is built:
                                 // during make_unique it is still null, so the hook may run only
                                 // after the assignment.
                                 station_.Open(program_->Main().Id());
                               }}});
    program_->Open();
  }
  void TearDown() override {
    // The hook uses station_ and the program was built on desktop_, so it goes while both still
    // exist.
    program_.reset();
  }

  void PressEnterOnMain() {
    QWidget* frame = desktop_.WidgetOf(program_->Main());
    // A failed ASSERT leaves only this helper, so the tests check OpenWindow() themselves
    // afterwards.
    ASSERT_NE(frame, nullptr);
    PressKey(frame, Qt::Key_Return);
    desktop_.SyncAll();
  }
  template <typename W>
  W* Control(int id) {
    // Looked up afresh on each call; no open window, or a widget of another type than W, gives
    // null.
    CommWindow* window = station_.OpenWindow();
    return window == nullptr ? nullptr : dynamic_cast<W*>(desktop_.ControlWidget(*window, id));
  }

  QTemporaryDir folder_;
  QtDesktop desktop_;
  RecordingSerialPorts ports_;
  // Declared after desktop_ and ports_, since members are built in that order and it takes both.
  CommStation station_{desktop_, ports_};
  std::unique_ptr<Forgebay> program_;
};

TEST_F(CommWindowQt, EnterInTheMainWindowOpensOneCommunicationWindowAndAgainAfterItsClose) {
  PressEnterOnMain();
  CommWindow* first = station_.OpenWindow();
  ASSERT_NE(first, nullptr);
  QWidget* frame = desktop_.WidgetOf(*first);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Communication Substation");
  PressEnterOnMain();
  EXPECT_EQ(station_.OpenWindow(), first);

  auto* ports = Control<QComboBox>(kCommPortList);
  ASSERT_NE(ports, nullptr);
  EXPECT_EQ(ports->count(), 2);
  EXPECT_EQ(ports->itemText(0), "COM1");
  EXPECT_EQ(ports->itemText(1), "COM2");
  // In Qt -1 means no entry is current: two ports are listed, none is chosen.
  EXPECT_EQ(ports->currentIndex(), -1);
  EXPECT_TRUE(Control<QRadioButton>(kToneRadio)->isChecked());
  EXPECT_FALSE(Control<QRadioButton>(kPulseRadio)->isChecked());

  Control<QPushButton>(kCloseCommButton)->click();
  EXPECT_EQ(station_.OpenWindow(), nullptr);
  PressEnterOnMain();
  ASSERT_NE(station_.OpenWindow(), nullptr);
  EXPECT_TRUE(ports_.Log().empty());
}

TEST_F(CommWindowQt, TabWalksItsControlsInTheirOrder) {
  PressEnterOnMain();
  CommWindow* window = station_.OpenWindow();
  ASSERT_NE(window, nullptr);
  QWidget* frame = desktop_.WidgetOf(*window);
  frame->activateWindow();
  Control<QComboBox>(kCommPortList)->setFocus();
  std::vector<QWidget*> order{frame->focusWidget()};
  // The starting control plus seven Tabs makes the eight entries expected below.
  for (int step = 0; step < 7 && frame->focusWidget() != nullptr; ++step) {
    PressKey(frame->focusWidget(), Qt::Key_Tab);
    order.push_back(frame->focusWidget());
  }
  const std::vector<QWidget*> expected{
      Control<QComboBox>(kCommPortList),     Control<QLineEdit>(kDialingStringBox),
      Control<QRadioButton>(kPulseRadio),    Control<QRadioButton>(kToneRadio),
      Control<QPushButton>(kLinkButton),
      Control<QPushButton>(kUnlinkButton),   Control<QPushButton>(kSendCommMessageButton),
      Control<QPushButton>(kCloseCommButton)};
  EXPECT_EQ(order, expected);
}

TEST_F(CommWindowQt, TheTemplateIsSoundAtItsOwnSizeAndLarger) {
  for (int points : {8, 12}) {
    // Comparing with an empty list, not just its size, makes a failure print the findings
    // themselves.
    EXPECT_EQ(CheckTemplateLayout(CommDialogTemplate(), points, {.TextMustFit = true}),
              std::vector<std::string>{})
        << points << " points";
  }
}

}  // namespace
}  // namespace torva
