#pragma once
// What the tests of Forgebay's shell share: the whole program on the scripted desktop, started in
// a fresh folder with a mech file there, and drivers for its main window and edit windows.

#include <gtest/gtest.h>

#include <memory>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "platform/script/scripted_test.h"
#include "shell/main_menu.h"
#include "shell/program.h"

namespace torva::testing {

class ShellTest : public ScriptedTest {
 protected:
  // Starts the program with the test's mech file on its command line.
  void Start(MainWindowHooks hooks = {}) { StartWith({MechFile()}, std::move(hooks)); }
  // Starts the program with these words on its command line.
  void StartWith(std::vector<std::string> arguments, MainWindowHooks hooks = {}) {
    program_ = std::make_unique<Forgebay>(
        desktop_, StartOptions{.Arguments = std::move(arguments),
                               .StartFolder = folder_.path(),
                               .HelpFile = helpFile_,
                               .Hooks = std::move(hooks)});
    program_->Open();
  }
  void TearDown() override {
    ScriptedTest::TearDown();
    program_.reset();
  }

  std::string MechFile(const std::string& name = "MECHS.MEC") const { return (folder_ / name).string(); }
  Forgebay& Program() { return *program_; }
  Driver Main() { return Driver(desktop_, program_->Main()); }
  SessionWindows& Sessions() { return program_->Sessions(); }
  const std::vector<EditSessionWindow*>& Windows() { return Sessions().SessionList(); }
  EditSessionWindow* Active() { return Sessions().ActiveSession(); }
  Driver Edit(EditSessionWindow* window) { return Driver(desktop_, *window); }

  // Mech > New; gives the new window.
  EditSessionWindow* NewDesign() {
    Main().Menu(kCommandNewMech);
    return Active();
  }
  // A new window whose design has a change not saved yet.
  EditSessionWindow* ChangedDesign() {
    EditSessionWindow* window = NewDesign();
    Edit(window).SpinUp(kTonnageSpin);
    EXPECT_TRUE(window->Session().Changed);
    return window;
  }

  bool Ended() const { return desktop_.QuitCode().has_value() && !program_->Main().IsOpen(); }

  void ExpectEndQuestion(MessageAnswer answer) {
    desktop_.ExpectMessage(
        {.Text = "Some edit sessions have changes made.  Do you wish to exit and lose these changes?",
         .Caption = "Query End Sessions",
         .Icon = MessageIcon::Question,
         .Buttons = MessageButtons::YesNo,
         .Owner = program_->Main().Id(),
         .Answer = answer});
  }

  TempFolder folder_;
  std::filesystem::path helpFile_;
  std::unique_ptr<Forgebay> program_;
};

}  // namespace torva::testing
