#pragma once
// The mech chooser ("ChooseMech"): every design of the current mech file as a line of name,
// tonnage and technology in the run's sort order, several of which the user picks; the caller's
// action runs once per chosen design, in list order, while the chooser is still shown. What the
// action does (open, delete) is the caller's business; the order itself is files/mech_list.h.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/mech_list.h"
#include "files/name_key.h"
#include "platform/window.h"

namespace torva {

class Desktop;
class Settings;

using ChooseMechAction = std::function<void(const NameKey& key)>;

const DialogTemplate& ChooseMechTemplate();

class MechChooser : public Window {
 public:
  // `sortKeys` are the run's keys; the sort-fields dialog may change them (and `settings`).
  MechChooser(Desktop& desktop, std::string mechFile, SortKeys& sortKeys, Settings& settings,
              ChooseMechAction action);

  void OnOpen() override;
  void OnCommand(int id) override;
  void OnDoubleClick(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  void FillList();
  void RunActionsAndEnd();

  Desktop& desktop_;
  std::string mechFile_;
  SortKeys& sortKeys_;
  Settings& settings_;
  ChooseMechAction action_;
  std::vector<MechListEntry> entries_;
};

// Runs the chooser over mechFile, modal over owner: 1 after OK (the action ran for every chosen
// design), 0 after Cancel.
int ChooseMechs(Desktop& desktop, WindowId owner, const std::string& mechFile, SortKeys& sortKeys,
                Settings& settings, ChooseMechAction action);

}  // namespace torva
