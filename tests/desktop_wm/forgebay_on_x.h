#pragma once
// Forgebay on the private X server with Openbox, for tests that use it the way a person does
// (desktop_robot.h): the program runs in this process on the real xcb platform, in a fresh folder
// with a mech file of the test's designs, and the robot clicks and types through xdotool.
//
// A new flow is one TEST_F(ForgebayOnX, ...): StartWith(designs), then robot.Run(script) where
// the script clicks menus (ClickMenu), dialogs (WaitForDialog, Button, Click) and checks what
// shows (OnGui, WaitFor, Check).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <string>
#include <vector>

#include "../support/desktop_robot.h"
#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "../support/x_session.h"
#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_desktop.h"
#include "shell/program.h"

namespace torva::testing {

// The X server of this test program's run, or why it could not start.
struct XStart {
  XSession* Session = nullptr;
  std::string Failure;
};
XStart& SharedX();

struct StoredDesign {
  std::string Name;
  int Tonnage;
};

class ForgebayOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SharedX().Failure.empty()) GTEST_FAIL() << "no X server with a window manager: " << SharedX().Failure;
    ASSERT_NE(SharedX().Session, nullptr);
    robot_ = std::make_unique<DesktopRobot>(*SharedX().Session);
  }
  void TearDown() override {
    program_.reset();
    desktop_.reset();
    QApplication::processEvents();
  }

  // Starts Forgebay on a mech file that holds these designs (Inner Sphere mechs).
  // `windowPlace`: where the main window's place is remembered (empty: it is not).
  void StartWith(const std::vector<StoredDesign>& designs, MainWindowHooks hooks = {},
                 const std::filesystem::path& windowPlace = {}) {
    std::vector<MECH_INFO_STRUCT_3> records;
    for (const StoredDesign& d : designs) records.push_back(PlainRecord(d.Name, d.Tonnage));
    mechFile_ = folder_ / "LANCE.MEC";
    WriteBytes(mechFile_, FileOf(records));
    desktop_ = std::make_unique<QtDesktop>();
    program_ = std::make_unique<Forgebay>(
        *desktop_, StartOptions{.Arguments = {mechFile_.string()},
                                .StartFolder = folder_.path(),
                                .HelpFile = std::filesystem::path(TORVA_SOURCE_SHARE_DIR) / kHelpFileInShare,
                                .WindowPlaceFile = windowPlace,
                                .Hooks = std::move(hooks)});
    program_->Open();
  }

  // Mech > Open with the real pointer, a click on the chooser's first line and OK: the edit window
  // of that design, or nullptr (with a failure) when it does not come.
  EditSessionWindow* OpenFirstDesign(DesktopRobot& r) {
    const QPointer<QWidget> frame = MainFrame();
    if (!r.WaitUntilActive("the main window to be active", frame)) return nullptr;
    if (!r.ClickMenu(frame, "&Mech", "&Open...")) return nullptr;
    const QPointer<QWidget> chooser = r.WaitForDialog("Choose one of the following mechs.");
    if (chooser == nullptr) return nullptr;
    const QPointer<QListWidget> list =
        r.OnGui([&] { return QPointer<QListWidget>(chooser->findChild<QListWidget*>()); });
    if (list == nullptr) return nullptr;
    r.Click(QPointer<QWidget>(r.OnGui([&] { return list->viewport(); })),
            r.OnGui([&] { return list->visualItemRect(list->item(0)).center(); }));
    if (!r.WaitFor("the first design to be selected", [&] { return list->selectedItems().size() == 1; }))
      return nullptr;
    r.Click(r.Button(chooser, "&OK"));
    EditSessionWindow* window = nullptr;
    r.WaitFor("the edit window", [&] {
      if (program_->Sessions().SessionList().size() != 1 || QApplication::activeModalWidget() != nullptr)
        return false;
      window = program_->Sessions().SessionList().front();
      return true;
    });
    return window;
  }

  // Ends the program's run as its end does (after File > Exit), so that it can start again.
  void Stop() {
    program_.reset();
    desktop_.reset();
    QApplication::processEvents();
  }
  const std::filesystem::path& Folder() const { return folder_.path(); }

  XSession& X() { return *SharedX().Session; }
  DesktopRobot& Robot() { return *robot_; }
  Forgebay& Program() { return *program_; }
  QtDesktop& Desktop() { return *desktop_; }
  const std::filesystem::path& MechFile() const { return mechFile_; }

  // On the main thread only (inside OnGui or WaitFor).
  QMainWindow* MainFrame() const { return qobject_cast<QMainWindow*>(desktop_->WidgetOf(program_->Main())); }
  QMdiArea* Workspace() const {
    QMainWindow* frame = MainFrame();
    return frame != nullptr ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
  }
  std::string ShownText(const Window& window, int id) const {
    QWidget* widget = desktop_->ControlWidget(window, id);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    return {};
  }
  // The main window is the active window of the desktop and has the keyboard itself.
  bool MainHasTheFocus() const {
    QMainWindow* frame = MainFrame();
    return frame != nullptr && frame->isActiveWindow() && QApplication::focusWidget() == frame;
  }

 private:
  TempFolder folder_;
  std::filesystem::path mechFile_;
  std::unique_ptr<DesktopRobot> robot_;
  std::unique_ptr<QtDesktop> desktop_;
  std::unique_ptr<Forgebay> program_;
};

}  // namespace torva::testing
