#pragma once
// What the tests of the mech file operations share: a scripted desktop that must see every box,
// a fresh folder, and a design that weighs what it should.

#include <gtest/gtest.h>

#include "../support/mech_files.h"
#include "../support/temp_folder.h"
#include "files/mech_file_operations.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/script/scripted_test.h"

namespace torva::testing {

inline constexpr WindowId kMainWindow = 1;
inline constexpr WindowId kEditWindow = 5;

class MechFileTest : public ScriptedTest {
 protected:
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  // Every box is checked whole: text, caption, icon, buttons and owner.
  void ExpectBox(std::string text, std::string caption, MessageIcon icon, MessageButtons buttons,
                 WindowId owner, MessageAnswer answer = MessageAnswer::Ok) {
    desktop_.ExpectMessage({std::move(text), std::move(caption), icon, buttons, owner, answer});
  }
  void ExpectStop(std::string text, WindowId owner, std::string caption = {}) {
    ExpectBox(std::move(text), std::move(caption), MessageIcon::Error, MessageButtons::Ok, owner);
  }

  // A sound design of an edit window, belonging to the file it was created with.
  std::unique_ptr<MechEditSession> Design(const std::string& name, const std::string& fileName) {
    auto session = CreateSession(kEditWindow);
    session->MechName = name;
    session->MechTonnage = 20;
    ApplyMechType(*session, InnerSphereMech);
    session->WalkingMP = 5;
    session->FileName = fileName;
    Evaluate(*session);
    EXPECT_LE(session->Totals.TotalTons, 20.0f);
    session->Changed = true;
    return session;
  }

  TempFolder folder_;
};

}  // namespace torva::testing
