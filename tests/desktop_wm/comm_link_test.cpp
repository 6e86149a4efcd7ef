// The communication window under Openbox with real clicks, over a pseudo-terminal with a
// scripted Hayes-style modem on its far side that COM1 stands for (TORVA_COM1): the modem
// connects, is hung up with the guarded escape, answers BUSY, is not there at all, and leaves a
// dial pending while the program goes on and Unlink ends it. The bytes, the guard times the modem
// sees and each message are checked.

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>
#include <optional>
#include <thread>

#include "../support/pty_modem.h"
#include "../support/scoped_variable.h"
#include "forgebay_on_x.h"
#include "link/comm_station.h"
#include "platform/qt/qt_serial_ports.h"

namespace torva::testing {
namespace {

using namespace std::chrono_literals;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  std::atomic<int> Count = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Count;
    return QObject::eventFilter(watched, event);
  }
};

class CommLinkOnX : public ForgebayOnX {
 protected:
  void SetUp() override {
    ForgebayOnX::SetUp();
    ASSERT_TRUE(modem_.Failure().empty()) << modem_.Failure();
    com1_.emplace("TORVA_COM1", modem_.Path());
    StartWith({{"Alpha", 20}}, {.OpenCommunicationWindow = [this] {
                 if (station_ != nullptr) station_->Open(Program().Main().Id());
               }});
    station_ = std::make_unique<CommStation>(Desktop(), ports_, CommLinkOptions{.CommandAnswerWait = 800ms});
  }
  void TearDown() override {
    station_.reset();
    com1_.reset();
    ForgebayOnX::TearDown();
  }

  // On the main thread only.
  QWidget* Control(int id) {
    CommWindow* window = station_->OpenWindow();
    return window == nullptr ? nullptr : Desktop().ControlWidget(*window, id);
  }
  QPointer<QWidget> ControlOnGui(DesktopRobot& r, int id) {
    return r.OnGui([&] { return QPointer<QWidget>(Control(id)); });
  }
  LinkState State(DesktopRobot& r) { return r.OnGui([&] { return station_->Link().State(); }); }

  // Enter in the main window opens the window; COM1 is picked from the port list with the
  // pointer and the number typed into its box.
  bool OpenAndChooseComOne(DesktopRobot& r) {
    const QPointer<QWidget> frame = MainFrame();
    if (!r.WaitUntilActive("the main window to be active", frame)) return false;
    r.Key("Return");
    if (!r.WaitFor("the communication window", [&] {
          return station_->OpenWindow() != nullptr && Control(kLinkButton) != nullptr &&
                 Control(kLinkButton)->isVisible();
        })) {
      return false;
    }
    const QPointer<QComboBox> ports =
        r.OnGui([&] { return QPointer<QComboBox>(qobject_cast<QComboBox*>(Control(kCommPortList))); });
    r.Click(QPointer<QWidget>(ports.data()));
    if (!r.WaitFor("the port list to open", [&] { return ports->view()->isVisible(); })) return false;
    const QPointer<QWidget> lines = r.OnGui([&] { return QPointer<QWidget>(ports->view()->viewport()); });
    r.Click(lines, r.OnGui([&] { return ports->view()->visualRect(ports->model()->index(0, 0)).center(); }));
    if (!r.WaitFor("COM1 to be chosen", [&] { return ports->currentText() == "COM1" && !ports->view()->isVisible(); }))
      return false;
    r.Click(ControlOnGui(r, kDialingStringBox));
    r.Type("5551234");
    return r.WaitFor("the number typed", [&] { return ShownText(*station_->OpenWindow(), kDialingStringBox) == "5551234"; });
  }

  // Waits for the message box, checks its text, caption and icon, and clicks its OK.
  void Acknowledge(DesktopRobot& r, const QString& caption, const QString& text, QMessageBox::Icon icon) {
    const QPointer<QWidget> shown = r.WaitForDialog(caption);
    const QPointer<QMessageBox> box = r.OnGui([&] { return QPointer<QMessageBox>(qobject_cast<QMessageBox*>(shown.data())); });
    if (box == nullptr) return;
    r.Check(r.OnGui([&] { return box->text(); }) == text, "the message \"" + text.toStdString() + "\", not \"" +
                                                            r.OnGui([&] { return box->text(); }).toStdString() + "\"");
    r.Check(r.OnGui([&] { return box->icon(); }) == icon, "the right icon on \"" + text.toStdString() + "\"");
    r.Click(r.OnGui([&] { return QPointer<QWidget>(box->button(QMessageBox::Ok)); }));
    r.WaitFor("the message to close", [] { return QApplication::activeModalWidget() == nullptr; });
  }

  bool WaitUntilClosed(DesktopRobot& r) {
    return r.WaitFor("the port to close", [&] { return station_->Link().State() == LinkState::Closed; });
  }
  // The bytes the modem received once they are these, or after a while what they are.
  std::string ReceivedBy(const std::string& expected) {
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (modem_.Received() != expected && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    return modem_.Received();
  }
  void CheckEscape(DesktopRobot& r) {
    const std::optional<PtyModem::Guards> guards = modem_.LastEscapeGuards();
    r.Check(guards.has_value(), "an escape \"+++\" at the modem");
    if (!guards) return;
    r.Check(guards->Before >= PtyModem::kGuardTime, "a guard time of silence before the escape, not " +
                                                        std::to_string(guards->Before.count()) + " ms");
    r.Check(guards->After >= PtyModem::kGuardTime, "a guard time of silence after the escape, not " +
                                                       std::to_string(guards->After.count()) + " ms");
    r.Check(!modem_.Online(), "the modem to take the escape and leave its data mode");
    r.Check(!modem_.OffHook(), "the modem to be on hook");
  }

  PtyModem modem_;
  std::optional<testing::ScopedVariable> com1_;  // COM1 is the modem's terminal, for this test only
  QtSerialPorts ports_;
  std::unique_ptr<CommStation> station_;
};

TEST_F(CommLinkOnX, LinkConnectsAndUnlinkHangsUpWithGuardTimesThenBusyAndNoModemAreTold) {
  Robot().Run([&](DesktopRobot& r) {
    if (!OpenAndChooseComOne(r)) return;
    r.Click(ControlOnGui(r, kLinkButton));
    Acknowledge(r, "Info", "Link successfully established.", QMessageBox::Information);
    r.Check(ReceivedBy("ATH1\rATDT5551234\r") == "ATH1\rATDT5551234\r",
            "the hook command and the dial ending in carriage returns, not \"" + modem_.Received() + "\"");
    r.Check(State(r) == LinkState::Linked, "the link to be up");
    r.Check(r.OnGui([&] { return ShownText(*station_->OpenWindow(), kLinkStateText); }) == "Linked.",
            "the window to say it is linked");

    modem_.ClearReceived();
    r.Click(ControlOnGui(r, kUnlinkButton));
    r.WaitFor("the window to say it hangs up", [&] {
      return ShownText(*station_->OpenWindow(), kLinkStateText) == "Hanging up…" && !Control(kUnlinkButton)->isEnabled() &&
             !Control(kLinkButton)->isEnabled();
    });
    if (!WaitUntilClosed(r)) return;
    r.Check(ReceivedBy("+++ATH0\r") == "+++ATH0\r", "the escape and the hang-up, not \"" + modem_.Received() + "\"");
    CheckEscape(r);
    r.WaitFor("the buttons back", [&] { return Control(kLinkButton)->isEnabled() && Control(kUnlinkButton)->isEnabled(); });

    modem_.ClearReceived();
    modem_.SetDialAnswer(PtyModem::DialAnswer::Busy);
    r.Click(ControlOnGui(r, kLinkButton));
    Acknowledge(r, "Error", "The modem answered BUSY.", QMessageBox::Critical);
    if (!WaitUntilClosed(r)) return;
    r.Check(ReceivedBy("ATH1\rATDT5551234\rATH0\r") == "ATH1\rATDT5551234\rATH0\r",
            "the dial and the plain hang-up after BUSY, not \"" + modem_.Received() + "\"");

    modem_.ClearReceived();
    modem_.SetSilent(true);
    r.Click(ControlOnGui(r, kLinkButton));
    Acknowledge(r, "Error", "No modem answered on COM1.", QMessageBox::Critical);
    WaitUntilClosed(r);
    modem_.SetSilent(false);
  });
}

TEST_F(CommLinkOnX, TheProgramGoesOnWhileADialIsPendingAndUnlinkEndsIt) {
  modem_.SetDialAnswer(PtyModem::DialAnswer::Silence);
  std::atomic<int> ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(25);
  PaintCounter paints;  // of the main thread, as the widgets it watches
  Robot().Run([&](DesktopRobot& r) {
    if (!OpenAndChooseComOne(r)) return;
    r.Click(ControlOnGui(r, kLinkButton));
    if (!r.WaitFor("the window to say it dials", [&] {
          return ShownText(*station_->OpenWindow(), kLinkStateText) == "Dialing…" && !Control(kLinkButton)->isEnabled() &&
                 !Control(kCommPortList)->isEnabled() && Control(kUnlinkButton)->isEnabled();
        })) {
      return;
    }
    if (!r.WaitFor("the dial at the modem", [&] { return modem_.Commands().size() == 2; })) return;
    // The event loop serves a timer and repaints the window while the modem keeps the dial pending.
    const int before = ticks;
    std::this_thread::sleep_for(600ms);
    r.Check(ticks - before >= 10, "a timer served while the dial is pending, ticks " + std::to_string(ticks - before));
    r.OnGui([&] {
      Control(kLinkStateText)->installEventFilter(&paints);
      Control(kLinkStateText)->window()->update();
      Control(kLinkStateText)->update();
    });
    r.WaitFor("the window to repaint while the dial is pending", [&] { return paints.Count > 0; });
    r.OnGui([&] { Control(kLinkStateText)->removeEventFilter(&paints); });
    r.Check(State(r) == LinkState::Dialing, "the dial to be pending still");

    modem_.ClearReceived();
    r.Click(ControlOnGui(r, kUnlinkButton));
    if (!WaitUntilClosed(r)) return;
    r.Check(ReceivedBy("+++ATH0\r") == "+++ATH0\r", "the escape and the hang-up, not \"" + modem_.Received() + "\"");
    r.Check(!modem_.OffHook(), "the modem to be on hook");
    r.Check(r.OnGui([] { return QApplication::activeModalWidget() == nullptr; }), "no message after Unlink");

    // Close during a link: the window goes at once and the hang-up goes on without it.
    modem_.SetDialAnswer(PtyModem::DialAnswer::Connect);
    r.WaitFor("the Link button back", [&] { return Control(kLinkButton)->isEnabled(); });
    r.Click(ControlOnGui(r, kLinkButton));
    Acknowledge(r, "Info", "Link successfully established.", QMessageBox::Information);
    modem_.ClearReceived();
    r.Click(ControlOnGui(r, kCloseCommButton));
    r.WaitFor("the window to close at once", [&] {
      return station_->OpenWindow() == nullptr && station_->Link().State() == LinkState::HangingUp;
    });
    if (!WaitUntilClosed(r)) return;
    r.Check(ReceivedBy("+++ATH0\r") == "+++ATH0\r", "the hang-up after Close, not \"" + modem_.Received() + "\"");
    CheckEscape(r);
  });
}

}  // namespace
}  // namespace torva::testing
