// Opening, activating and closing edit windows: cascade positions, SessionList, ActiveSession and
// the question before a changed design is discarded.

#include <gtest/gtest.h>

#include "edit_window_fixture.h"

namespace torva::testing {
namespace {

// The tests open windows with the inherited NewWindow and compare two views of them: windows_
// keeps the sessions in opening order and knows the active one, while desktop_ knows which window
// is open, on top and owned by whom. Opening, pressing and closing must keep both in step.
class SessionListTest : public EditWindowTest {};

TEST_F(SessionListTest, WindowsOpenAtTheCascadePositions) {
  struct Case {
    int Nth;
    int X;
    int Y;
  };
  // Counting windows from zero as i, X is 20 * (i % 30) and Y is 20 * (i % 10). The eleventh
  // window (i = 10) stands at 200, 0 because only Y starts again; the thirty-first (i = 30) is
  // back at 0, 0.
  const Case cases[] = {{1, 0, 0},     {2, 20, 20},  {3, 40, 40},  {10, 180, 180},
                        {11, 200, 0},  {30, 580, 180}, {31, 0, 0}};
  std::vector<EditSessionWindow*> opened;
  for (int n = 1; n <= 31; ++n) opened.push_back(&NewWindow());
  for (const Case& c : cases) {
    const auto at = opened[static_cast<std::size_t>(c.Nth - 1)]->Geometry();
    ASSERT_TRUE(at.has_value()) << "window " << c.Nth;
    EXPECT_EQ(at->X, c.X) << "window " << c.Nth;
    EXPECT_EQ(at->Y, c.Y) << "window " << c.Nth;
  }
}

TEST_F(SessionListTest, NewWindowsJoinTheListInOrderAndTheNewestIsActive) {
  EditSessionWindow& first = NewWindow();
  EditSessionWindow& second = NewWindow();
  EXPECT_EQ(windows_->SessionList(), (std::vector<EditSessionWindow*>{&first, &second}));
  EXPECT_EQ(windows_->ActiveSession(), &second);
  EXPECT_TRUE(second.IsActiveSession());
  EXPECT_FALSE(first.IsActiveSession());
  EXPECT_EQ(desktop_.TopWindow(), &second);
  EXPECT_EQ(desktop_.OwnerOf(first), main_.Id());
  EXPECT_EQ(desktop_.FontPointsOf(first), 8);
}

TEST_F(SessionListTest, APressOnAWindowMakesItActiveAndRaisesIt) {
  EditSessionWindow& first = NewWindow();
  // The second window takes the activation away from the first; without it the press below would
  // change nothing.
  NewWindow();
  Driver(desktop_, first).Activate();
  EXPECT_EQ(windows_->ActiveSession(), &first);
  EXPECT_TRUE(first.IsActiveSession());
  EXPECT_EQ(desktop_.TopWindow(), &first);
}

TEST_F(SessionListTest, ClosingTheActiveWindowActivatesTheOldest) {
  EditSessionWindow& first = NewWindow();
  EditSessionWindow& second = NewWindow();
  // Three windows are needed to tell the rule apart: after the third closes, the oldest is the
  // first, while the previously active one would be the second.
  EditSessionWindow& third = NewWindow();
  Driver(desktop_, third).Close();
  EXPECT_FALSE(desktop_.IsOpen(&third));
  EXPECT_EQ(windows_->SessionList(), (std::vector<EditSessionWindow*>{&first, &second}));
  EXPECT_EQ(windows_->ActiveSession(), &first);
}

TEST_F(SessionListTest, ClosingAnUnchangedWindowAsksNothing) {
  EditSessionWindow& window = NewWindow();
  EXPECT_TRUE(windows_->CloseSession(window));
  EXPECT_TRUE(windows_->SessionList().empty());
  EXPECT_EQ(windows_->ActiveSession(), nullptr);
}

TEST_F(SessionListTest, ClosingAChangedWindowAsksAndNoKeepsIt) {
  // The answer No comes first and leaves its window open, so the end of that round has to close it
  // before the Yes round expects an empty list.
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    EditSessionWindow& window = NewWindow();
    // One step from 10 to 15 tons marks the session as changed, which is what brings up the
    // question.
    Driver(desktop_, window).SpinUp(kTonnageSpin);
    desktop_.ExpectMessage({.Text = "You are about to CANCEL and lose any changes you may have made.",
                            .Caption = "CANCEL button",
                            .Icon = MessageIcon::Question,
                            .Buttons = MessageButtons::YesNo,
                            .Owner = window.Id(),
                            .Answer = answer});
    Driver(desktop_, window).Close();
    const bool kept = answer == MessageAnswer::No;
    // Only the address of the window is used from here on unless it was kept, since after Yes the
    // window is closed.
    EXPECT_EQ(desktop_.IsOpen(&window), kept);
    EXPECT_EQ(windows_->SessionList().size(), kept ? 1u : 0u);
    if (kept) {
      // With the mark cleared, CloseSession asks nothing, so this clean-up needs no second
      // expected message.
      window.Session().Changed = false;
      windows_->CloseSession(window);
    }
  }
}

TEST_F(SessionListTest, TheSizeSettingIsReadForEachNewWindow) {
  EditSessionWindow& small = NewWindow();
  // Changed between the two windows: the first keeps its 8 points, which shows that the size is
  // taken when a window is made and not followed later.
  editWindowSize_ = 16;
  EditSessionWindow& large = NewWindow();
  EXPECT_EQ(desktop_.FontPointsOf(small), 8);
  EXPECT_EQ(desktop_.FontPointsOf(large), 16);
}

}  // namespace
}  // namespace torva::testing
