#pragma once
// The settings dialog ("Settings"): heat-sink placement, colours and the two window sizes. It
// changes only the settings block in memory; the file follows at program end (settings.h). It
// is always drawn in the system colours, so a user who picked unreadable colours can undo it.

#include "platform/window.h"

namespace torva {

class Settings;

const DialogTemplate& SettingsTemplate();

class SettingsDialog : public Window {
 public:
  explicit SettingsDialog(Settings& settings);

  void OnOpen() override;
  void OnCommand(int id) override;

 private:
  Settings& settings_;
};

}  // namespace torva
