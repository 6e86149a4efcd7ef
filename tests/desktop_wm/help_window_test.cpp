// The help window under Openbox, with real keys: Help > Contents opens it, Escape closes it, and
// so does Ctrl+W.

#include "forgebay_on_x.h"
#include "platform/qt/help_viewer.h"

namespace torva::testing {
namespace {

QPointer<QWidget> ShownHelp() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (dynamic_cast<HelpViewer*>(top) != nullptr && top->isVisible()) return top;
  }
  return nullptr;
}

TEST_F(ForgebayOnX, TheHelpWindowClosesWithEscapeAndWithCtrlW) {
  StartWith({{"Alpha", 20}});
  const QPointer<QWidget> frame = MainFrame();
  Robot().Run([&](DesktopRobot& r) {
    if (!r.WaitUntilActive("the main window to be active", frame)) return;
    for (const std::string keys : {"Escape", "ctrl+w"}) {
      if (!r.ClickMenu(frame, "&Help", "&Contents")) return;
      if (!r.WaitFor("the help window to be active",
                     [] { return ShownHelp() != nullptr && ShownHelp()->isActiveWindow(); })) {
        return;
      }
      r.Key(keys);
      r.WaitFor("the help window to close with " + keys, [] { return ShownHelp() == nullptr; });
      r.WaitFor("the main window to be active again", [&] { return frame->isActiveWindow(); });
    }
  });
}

}  // namespace
}  // namespace torva::testing
