#pragma once
// The About box ("About"): the program's name, credit lines and OK. It always paints itself in the
// program's own colours, whatever the colour setting says.

#include "platform/window.h"

namespace torva {

const DialogTemplate& AboutTemplate();

class AboutBox : public Window {
 public:
  AboutBox();

  void OnOpen() override;
  // OK, Enter and Escape all close it.
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;
};

}  // namespace torva
