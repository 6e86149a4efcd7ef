// The undo steps themselves: many deep, the oldest dropped past the limit (and with it the way
// back to the saved state), and the name kept as typed, whatever the file's code page holds.

#include <gtest/gtest.h>

#include "editor/edit_history.h"
#include "model/mech_edit_session.h"

namespace torva {
namespace {

MechEditSession Named(const std::string& name) {
  MechEditSession session;
  SetDefaults(session);
  session.MechName = name;
  return session;
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
  MechEditSession session = Named("start");
  EditHistory history(session);
  const int changes = static_cast<int>(EditHistory::kMostSteps) + 50;
  for (int i = 1; i <= changes; ++i) {
    session.MechName = "design " + std::to_string(i);
    history.Commit(session);
  }
  int undone = 0;
  while (history.Undo(session)) ++undone;
  EXPECT_EQ(undone, static_cast<int>(EditHistory::kMostSteps) - 1);
  EXPECT_EQ(session.MechName, "design 51");
  EXPECT_TRUE(session.Changed) << "the saved state was dropped, so no step is it";
}

TEST(EditHistory, TheNameComesBackAsTypedAndAnUnchangedDesignMakesNoStep) {
  MechEditSession session = Named("Wolf");
  EditHistory history(session);
  history.Commit(session);
  EXPECT_FALSE(history.CanUndo());
  session.MechName = "Wölf \xF0\x9F\x90\xBA";  // a letter of the code page and one beyond it
  history.Commit(session, /*typing=*/true);
  session.MechTonnage = 20;
  history.Commit(session);
  ASSERT_TRUE(history.Undo(session));
  EXPECT_EQ(session.MechName, "Wölf \xF0\x9F\x90\xBA");
  EXPECT_EQ(session.MechTonnage, 10);
  ASSERT_TRUE(history.Undo(session));
  EXPECT_EQ(session.MechName, "Wolf");
  EXPECT_FALSE(session.Changed);
}

}  // namespace
}  // namespace torva
