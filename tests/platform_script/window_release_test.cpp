// Windows of the scripted desktop that close while handlers run: a child tells its owner, and a
// window handed to DeleteLater from its own handler, or from inside a modal dialog that handler
// runs, is freed only when the outermost user action has returned.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/script/driver.h"
#include "platform/script/script_desktop.h"
#include "platform/window.h"

namespace torva {
namespace {

const DialogTemplate& PanelTemplate() {
  static const DialogTemplate t{
      .Name = "Panel",
      .Caption = "Panel",
      .Width = 100,
      .Height = 60,
      .CancelId = 2,
      .Controls = {{1, ControlKind::Button, "&Close", {10, 40, 30, 14}},
                   {2, ControlKind::Button, "&Cancel", {50, 40, 30, 14}}}};
  return t;
}

struct Panel : Window {
  explicit Panel(bool* freed = nullptr) : Window(PanelTemplate()), freed_(freed) {}
  ~Panel() override {
    if (freed_ != nullptr) *freed_ = true;
  }
  void OnCommand(int id) override {
    if (id == 1 && OnClose) OnClose(*this);
    if (id == 2) EndDialog(0);
  }
  void OnChildClosed() override { ++childClosings; }
  std::function<void(Panel&)> OnClose;
  int childClosings = 0;
  bool* freed_;
};

TEST(WindowRelease, AChildThatClosesItselfTellsItsOwnerAndAnOwnedWindowDoesNot) {
  ScriptDesktop desktop;
  Panel main;
  desktop.OpenModeless(main, kNoWindow);
  Panel child;
  Panel owned;
  desktop.OpenModeless(child, main.Id());
  desktop.OpenModeless(owned, main.Id(), {.Place = WindowPlace::Owned});
  EXPECT_TRUE(desktop.IsChild(child));
  EXPECT_FALSE(desktop.IsChild(owned));
  owned.Destroy();
  EXPECT_EQ(main.childClosings, 0);
  child.Destroy();
  EXPECT_EQ(main.childClosings, 1);
}

TEST(WindowRelease, AWindowClosedInsideANestedDialogLivesUntilTheOutermostActionReturns) {
  ScriptDesktop desktop;
  Panel main;
  desktop.OpenModeless(main, kNoWindow);
  bool freed = false;
  auto object = std::make_unique<Panel>(&freed);
  Panel* child = object.get();
  desktop.OpenModeless(*child, main.Id());
  bool freedInside = true;
  Panel dialog;
  child->OnClose = [&](Panel& self) {
    desktop.RunModal(dialog, self.Id());
    // Back in the window's own handler, after its object was handed over.
    freedInside = freed;
    self.SetText(1, "closed");
  };
  desktop.ExpectDialog("Panel", [&](Driver& box) {
    child->Destroy();
    desktop.DeleteLater(std::move(object));
    EXPECT_FALSE(freed);
    box.PressEscape();
    EXPECT_FALSE(freed) << "freed when the dialog's own action returned";
  });
  Driver(desktop, *child).Press(1);
  EXPECT_FALSE(freedInside);
  EXPECT_TRUE(freed);
  EXPECT_EQ(desktop.WindowsAwaitingRelease(), 0u);
  EXPECT_EQ(main.childClosings, 1);
}

TEST(WindowRelease, AWindowHandedOverOutsideAnyActionIsFreedAtOnce) {
  ScriptDesktop desktop;
  bool freed = false;
  auto object = std::make_unique<Panel>(&freed);
  desktop.OpenModeless(*object, kNoWindow);
  desktop.DeleteLater(std::move(object));
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace torva
