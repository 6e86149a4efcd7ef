// The edit window on the real desktop: built at the window-size setting, a press on a real spin
// arrow goes through the change rule and shows the new figures in the widgets.

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_desktop.h"

namespace torva {
namespace {

// Runs a session window on QtDesktop from creation to close. An owner window is opened first
// because the session window is created under its id; SyncAll then comes before each reading of a
// label, and the same figures are checked in the model.
const DialogTemplate& OwnerTemplate() {
  static const DialogTemplate t{.Name = "Ironfield", .Caption = "Torva 3.0b", .Width = 100, .Height = 40};
  return t;
}

QString LabelText(QtDesktop& desktop, const Window& window, int id) {
  // A missing control or one of another kind gives "(no label)", so the comparison fails with a
  // readable text instead of a crash.
  auto* label = qobject_cast<QLabel*>(desktop.ControlWidget(window, id));
  return label == nullptr ? QString("(no label)") : label->text();
}

TEST(EditWindowOnQt, ASpinArrowPressShowsTheNewFigures) {
  EnsureApplication();
  QtDesktop desktop;
  Window owner(OwnerTemplate());
  desktop.OpenModeless(owner, kNoWindow);
  const std::string mechFile = "TORVA.MEC";
  // The picture's file name below also says 12; change both together.
  SessionWindows windows(desktop, mechFile, {.EditWindowSize = [] { return 12; }});
  EditSessionWindow* window = windows.CreateSessionWindow(owner.Id(), SessionKind::New);
  ASSERT_NE(window, nullptr);
  desktop.SyncAll();
  EXPECT_EQ(LabelText(desktop, *window, kTonnageField), "10");

  auto* spin = dynamic_cast<SpinArrows*>(desktop.ControlWidget(*window, kTonnageSpin));
  ASSERT_NE(spin, nullptr);
  // Each click adds 5 tons: 10, 15, 20.
  spin->UpButton()->click();
  spin->UpButton()->click();
  desktop.SyncAll();
  EXPECT_EQ(LabelText(desktop, *window, kTonnageField), "20");
  EXPECT_EQ(window->Session().MechTonnage, 20);
  EXPECT_TRUE(window->Session().Changed);
  if (const char* folder = std::getenv("TORVA_SCREENSHOT_DIR")) {
    desktop.SaveScreenshot(*window, std::string(folder) + "/edit-window-12.png");
  }
  // The clicks marked the design as changed; the mark is cleared so that CloseSession meets an
  // unchanged design.
  window->Session().Changed = false;
  EXPECT_TRUE(windows.CloseSession(*window));
}

}  // namespace
}  // namespace torva
