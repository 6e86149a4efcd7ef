/*
 * Shows a fixed dialog of centred text lines and one button, with nothing to read back. The
 * template is built on the first call and shared by later boxes.
 */
#include "shell/about_box.h"

#include "editor/control_colors.h"
#include "shell/program_name.h"

namespace torva {
namespace {

constexpr int kOk = 101;

// Only the height varies: 177 units from x 4 leave the same margin of 4 on the right of the
// 185-unit box, so centred text sits in its middle.
ControlSpec Line(const char* text, int y) {
  return {kNoControl, ControlKind::Label, text, {4, y, 177, 8}, ControlFlags::AlignCenter};
}

}  // namespace

const DialogTemplate& AboutTemplate() {
  static const DialogTemplate t{
      .Name = "About",
      .Caption = "About...",
      .Width = 185,
      .Height = 142,
      .CancelId = kOk,
      .Controls = {
          {kNoControl, ControlKind::Label, kProgramTitle, {4, 12, 177, 10}, ControlFlags::AlignCenter},
          Line("Forgebay, the mech design workshop", 30),
          Line("for the Ironfield tabletop wargame", 40),
          Line("Build, check and store designs", 56),
          Line("of walking war machines.", 66),
          Line("Made by the Torva developers.", 84),
          Line("Free to use, share and improve.", 94),
          {kOk, ControlKind::Button, "&OK", {67, 116, 50, 14}, ControlFlags::Default},
      }};
  return t;
}

AboutBox::AboutBox() : Window(AboutTemplate()) {}

void AboutBox::OnOpen() { SetFocus(kOk); }

// The id is ignored because CancelId is also kOk; the result is 1 either way.
void AboutBox::OnCommand(int) { EndDialog(1); }

std::optional<ControlColors> AboutBox::ColorsFor(ColorTarget target, int id) const {
  return ApplyControlColors(target, id);
}

}  // namespace torva
