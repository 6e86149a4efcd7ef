#pragma once
// The communication window ("Communication Substation"): the port list, the dialing string, tone
// or pulse dialing, and the buttons that link, unlink and close. It passes what the user chose to
// the link (comm_link.h), which does the port's work, and shows what the link is doing: while it
// dials or hangs up, a line says so and the controls that mean nothing meanwhile are disabled
// (Unlink ends a dial; Close always works). "Send Comm Message" does nothing. Closing the window
// always hangs up.

#include "link/comm_link.h"
#include "platform/window.h"

namespace torva {

enum CommControl : int {
  kCommPortList = 101,
  kDialingStringBox = 102,
  kLinkButton = 103,
  kUnlinkButton = 104,
  kSendCommMessageButton = 105,
  kCloseCommButton = 106,
  kPulseRadio = 107,
  kToneRadio = 108,
  kLinkStateText = 109,
};

// "COMM_DIALOG".
const DialogTemplate& CommDialogTemplate();

class CommWindow : public Window {
 public:
  CommWindow(CommLink& link, SerialPorts& ports);
  ~CommWindow() override;

  void OnOpen() override;
  void OnCommand(int id) override;
  // The frame's close is the "Close" button.
  void OnCloseRequest() override;
  // Escape does nothing of its own here.
  void OnEscape() override {}
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void LinkChosenPort();
  void Close();
  void ShowLinkState();

  CommLink& link_;
  SerialPorts& ports_;
};

}  // namespace torva
