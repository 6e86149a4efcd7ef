#pragma once
// The sort-fields dialog of the mech chooser ("SortFieldsBox"): three sort fields, each with a
// Descending box, and "Make changes permanent". It changes the run's sort keys, and with that box
// also the keys stored in the settings block; sorting itself belongs to files/mech_list.h.

#include <optional>

#include "files/mech_list.h"
#include "platform/window.h"

namespace torva {

class Settings;

const DialogTemplate& SortFieldsTemplate();

class SortFieldsDialog : public Window {
 public:
  // Ends with 1 when the keys were accepted (and written into `current`), 0 on Cancel.
  SortFieldsDialog(SortKeys& current, Settings& settings);

  void OnOpen() override;
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  SortKeys& current_;
  Settings& settings_;
};

}  // namespace torva
