#include "link/comm_window.h"

namespace torva {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

std::string StateText(LinkState state) {
  switch (state) {
    case LinkState::Closed: return "";
    case LinkState::Dialing: return "Dialing…";
    case LinkState::Linked: return "Linked.";
    case LinkState::HangingUp: return "Hanging up…";
  }
  return "";
}

}  // namespace

const DialogTemplate& CommDialogTemplate() {
  static const DialogTemplate t{
      .Name = "COMM_DIALOG",
      .Caption = "Communication Substation",
      .Width = 236,
      .Height = 96,
      .Flags = WindowFlags::MinimizeBox,
      .Controls = {
          {kNoControl, ControlKind::Label, "Com Port:", {8, 10, 56, 8}},
          {kCommPortList, ControlKind::DropDown, "", {68, 8, 72, 60}},
          {kNoControl, ControlKind::Label, "Dialing String:", {8, 28, 56, 8}},
          {kDialingStringBox, ControlKind::Edit, "", {68, 26, 160, 12}},
          {kPulseRadio, ControlKind::Radio, "Pulse", {68, 44, 40, 10}, ControlFlags::NewGroup},
          {kToneRadio, ControlKind::Radio, "Tone", {112, 44, 40, 10}},
          {kLinkButton, ControlKind::Button, "&Link", {8, 64, 40, 14}},
          {kUnlinkButton, ControlKind::Button, "&Unlink", {52, 64, 40, 14}},
          {kSendCommMessageButton, ControlKind::Button, "&Send Comm Message", {96, 64, 88, 14}},
          {kCloseCommButton, ControlKind::Button, "Close", {188, 64, 40, 14}},
          {kLinkStateText, ControlKind::Label, "", {8, 84, 220, 8}},
      }};
  return t;
}

CommWindow::CommWindow(CommLink& link, SerialPorts& ports)
    : Window(CommDialogTemplate()), link_(link), ports_(ports) {}

CommWindow::~CommWindow() {
  if (IsOpen()) link_.SetStateHandler(nullptr);
}

void CommWindow::OnOpen() {
  AddItem(kCommPortList, "COM1");
  AddItem(kCommPortList, "COM2");
  for (std::string& name : ports_.OtherPortNames()) AddItem(kCommPortList, std::move(name));
  // Tone dialing is what nearly every line takes.
  SetCheck(kToneRadio, 1);
  // A hang-up begun before this window opened may still be on its way.
  link_.SetStateHandler([this] { ShowLinkState(); });
  ShowLinkState();
}

void CommWindow::ShowLinkState() {
  const LinkState state = link_.State();
  SetText(kLinkStateText, StateText(state));
  const bool waiting = state == LinkState::Dialing || state == LinkState::HangingUp;
  for (int id : {kCommPortList, kDialingStringBox, kPulseRadio, kToneRadio, kLinkButton}) {
    Enable(id, !waiting);
  }
  Enable(kUnlinkButton, state != LinkState::HangingUp);
}

void CommWindow::OnCommand(int id) {
  switch (id) {
    case kLinkButton:
      LinkChosenPort();
      return;
    case kUnlinkButton:
      link_.Unlink();
      return;
    case kCloseCommButton:
      Close();
      return;
    default:
      // "Send Comm Message" and the dialing choice do nothing of their own.
      return;
  }
}

void CommWindow::OnCloseRequest() { Close(); }

void CommWindow::LinkChosenPort() {
  const int chosen = Selected(kCommPortList);
  if (chosen < 0) return;
  const DialMethod method = IsChecked(kPulseRadio) ? DialMethod::Pulse : DialMethod::Tone;
  link_.Link(ItemText(kCommPortList, chosen), Text(kDialingStringBox), method);
}

void CommWindow::Close() {
  // The window goes first; the hang-up follows, and goes on without it.
  link_.SetStateHandler(nullptr);
  Destroy();
  link_.Unlink();
}

std::optional<ControlColors> CommWindow::ColorsFor(ColorTarget target, int) const {
  // The window is black; its texts and buttons are white on it, and what the user types into or
  // picks from is black on white, so that every control shows on the black.
  switch (target) {
    case ColorTarget::Edit:
    case ColorTarget::List:
      return ControlColors{kBlack, kWhite};
    default:
      return ControlColors{kWhite, kBlack};
  }
}

}  // namespace torva
