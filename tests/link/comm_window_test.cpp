// The communication window: opened by the main window's command 1, at most one at a time and again
// after a close; its controls as it opens; and the buttons that do nothing of their own.

#include "comm_fixture.h"

namespace torva {
namespace {

using namespace torva::testing;

using CommWindowTest = CommTest;

// Only one communication window may exist, so a second command has to hand back the same object,
// and a new window may come only after the old one has closed.
TEST_F(CommWindowTest, CommandOneOpensOneWindowOverTheMainWindowAndAgainAfterItsClose) {
  CommWindow* first = OpenComm();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(desktop_.OwnerOf(*first), Program().Main().Id());
  EXPECT_EQ(first->Caption(), "Communication Substation");
  EXPECT_EQ(first->Template().Name, "COMM_DIALOG");
  EXPECT_EQ(OpenComm(), first);
  // The count compares addresses, so it shows that the second command did not put the same window
  // on the desktop's list again.
  std::size_t commWindows = 0;
  for (Window* open : desktop_.OpenWindows()) commWindows += open == first ? 1 : 0;
  EXPECT_EQ(commWindows, 1u);

  // The closed window is still read through first, so the object must outlive its close, while the
  // station already reports no open window.
  Comm().Press(kCloseCommButton);
  EXPECT_FALSE(first->IsOpen());
  EXPECT_EQ(station_->OpenWindow(), nullptr);

  CommWindow* again = OpenComm();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsOpen());
  // The frame's close is the "Close" button; Escape does nothing.
  Comm().PressEscape();
  EXPECT_TRUE(again->IsOpen());
  Comm().Close();
  EXPECT_FALSE(again->IsOpen());
  // No menu item opens it; Enter in the main window does.
  Main().PressEnter();
  EXPECT_NE(station_->OpenWindow(), nullptr);
  // Opening and closing a window that never linked must leave the port untouched, so the log has
  // no open and no hang-up.
  EXPECT_TRUE(ports_.Log().empty());
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(CommWindowTest, OpensWithTheFirstTwoPortsThenTheSystemsOwnNothingChosenAndToneDialing) {
  // The system's ports must be in place before the window opens, since the list is read straight
  // after the opening.
  ports_.Others = {"ttyACM0", "ttyUSB0"};
  OpenComm();
  EXPECT_EQ(Comm().Items(kCommPortList), (std::vector<std::string>{"COM1", "COM2", "ttyACM0", "ttyUSB0"}));
  // -1 means no entry is chosen. A port has to be picked before Link does anything.
  EXPECT_EQ(Comm().Selected(kCommPortList), -1);
  EXPECT_EQ(Comm().Text(kDialingStringBox), "");
  EXPECT_TRUE(Comm().IsChecked(kToneRadio));
  EXPECT_FALSE(Comm().IsChecked(kPulseRadio));
  Comm().Click(kPulseRadio);
  EXPECT_TRUE(Comm().IsChecked(kPulseRadio));
  EXPECT_FALSE(Comm().IsChecked(kToneRadio));
}

// The controls are compared as an ordered list, so moving a control in the template fails here as
// much as changing its id or text. The two captions share kNoControl and can't be told apart by
// id.
TEST_F(CommWindowTest, EveryControlHasItsOwnIdAndItsText) {
  const DialogTemplate& layout = CommDialogTemplate();
  std::vector<std::pair<int, std::string>> controls;
  for (const ControlSpec& control : layout.Controls) controls.emplace_back(control.Id, control.Text);
  const std::vector<std::pair<int, std::string>> expected{
      {kNoControl, "Com Port:"}, {101, ""}, {kNoControl, "Dialing String:"}, {102, ""},
      {107, "Pulse"}, {108, "Tone"},
      {103, "&Link"}, {104, "&Unlink"}, {105, "&Send Comm Message"}, {106, "Close"}, {109, ""}};
  EXPECT_EQ(controls, expected);
  EXPECT_EQ(layout.Find(101)->Kind, ControlKind::DropDown);
  EXPECT_EQ(layout.Find(102)->Kind, ControlKind::Edit);
  EXPECT_EQ(layout.Find(107)->Kind, ControlKind::Radio);
  EXPECT_EQ(layout.Find(108)->Kind, ControlKind::Radio);
  EXPECT_EQ(layout.Find(109)->Kind, ControlKind::Label);
}

TEST_F(CommWindowTest, LinkWithoutAChosenPortSendCommMessageAndUnlinkWhenNotLinkedDoNothing) {
  OpenComm();
  // A dialing string is present, so the unchosen port is the only thing that holds Link back.
  Comm().Type(kDialingStringBox, "5551234");
  Comm().Press(kLinkButton);
  Comm().Press(kUnlinkButton);
  Comm().Press(kSendCommMessageButton);
  // An empty log means that not even an attempt to open a port was made.
  EXPECT_TRUE(ports_.Log().empty());
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
  EXPECT_EQ(Link().State(), LinkState::Closed);
  EXPECT_EQ(Comm().Text(kLinkStateText), "");
}

TEST_F(CommWindowTest, SendCommMessageWritesNothingWhileLinked) {
  LinkOn("COM1", "5551234");
  // The log still holds the opening and the dial; once it is cleared, an entry can come only from
  // the two actions below.
  ports_.ClearLog();
  Comm().Press(kSendCommMessageButton);
  Comm().Click(kPulseRadio);
  EXPECT_TRUE(ports_.Log().empty());
  EXPECT_TRUE(Link().IsLinked());
}

}  // namespace
}  // namespace torva
