// Pictures of Forgebay's windows as a user sees them, for reviewers: the main window, an edit
// window at every size 5 to 16 (both colour schemes), the equipment dialog at sizes 8 and 12 with its location, ammunition
// type, split and criteria boxes, the heat-sink placement dialog, the mech chooser, the settings
// dialog, the About box, the communication window and the help viewer. Runs the real program on
// the Qt desktop (offscreen works) in a scratch folder, makes a
// few designs through the windows' own input, and writes one PNG per window into the folder
// given (default "screenshots").
//
//   forgebay_screenshots [folder]

#include <QApplication>
#include <QWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/ammo_box.h"
#include "editor/criteria_box.h"
#include "editor/edit_session_window.h"
#include "editor/equipment_box.h"
#include "editor/heat_sink_box.h"
#include "editor/location_box.h"
#include "editor/session_windows.h"
#include "editor/split_box.h"
#include "link/comm_station.h"
#include "model/evaluation.h"
#include "model/mech_edit_session.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_serial_ports.h"
#include "platform/window_input.h"
#include "shell/about_box.h"
#include "shell/main_menu.h"
#include "shell/mech_chooser.h"
#include "shell/program.h"
#include "shell/settings_dialog.h"

namespace torva {
namespace {

struct DesignSteps {
  const char* Name;
  int MechType;
  int TonnageSteps;  // 5 tons each, from 10
  int WalkingSteps;  // from 1
  int HeatSinkSteps;  // from 10
  bool MaxArmor;
};

constexpr DesignSteps kDesigns[] = {
    {"Ironclad Sentinel", 0, 8, 4, 2, true},
    {"Dust Runner", 1, 2, 6, 0, true},
    {"Hill Breaker", 4, 14, 3, 4, false},
    {"Night Heron", 3, 6, 5, 0, false},
};

class Pictures {
 public:
  Pictures(QtDesktop& desktop, Forgebay& program, std::filesystem::path folder)
      : desktop_(desktop), program_(program), folder_(std::move(folder)) {}

  bool Take(const Window& window, const std::string& name) {
    desktop_.SyncAll();
    QApplication::processEvents();
    const std::string path = (folder_ / (name + ".png")).string();
    const bool saved = desktop_.SaveScreenshot(window, path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    ok_ = ok_ && saved;
    return saved;
  }

  // A modal dialog pictured once it shows, then closed.
  void TakeModal(Window& dialog, const std::string& name, int points = 0) {
    QTimer::singleShot(50, [this, &dialog, name] {
      Take(dialog, name);
      dialog.EndDialog(0);
    });
    OpenOptions options;
    options.FontPoints = points;
    desktop_.RunModal(dialog, program_.Main().Id(), options);
  }

  // Builds a design in a new edit window with the steps a user would take, and saves it.
  EditSessionWindow* Make(const DesignSteps& steps) {
    WindowInput::MenuCommand(program_.Main(), kCommandNewMech);
    EditSessionWindow* edit = program_.Sessions().ActiveSession();
    if (edit == nullptr) return nullptr;
    WindowInput::PickLine(*edit, kMechTypeList, steps.MechType);
    for (int i = 0; i < steps.TonnageSteps; ++i) WindowInput::Scroll(*edit, kTonnageSpin, ScrollAction::LineUp);
    for (int i = 0; i < steps.WalkingSteps; ++i) WindowInput::Scroll(*edit, kWalkingSpin, ScrollAction::LineUp);
    for (int i = 0; i < steps.HeatSinkSteps; ++i) WindowInput::Scroll(*edit, kHeatSinkSpin, ScrollAction::LineUp);
    if (steps.MaxArmor) WindowInput::Click(*edit, kMaxArmorButton);
    WindowInput::Type(*edit, kNameBox, steps.Name);
    // An overweight design would be refused with a message box nobody is here to answer.
    if (edit->Session().Totals.TotalTons <= edit->Session().MechTonnage) {
      WindowInput::MenuCommand(program_.Main(), kCommandSaveMech);
    }
    return edit;
  }

  bool Ok() const { return ok_; }

 private:
  QtDesktop& desktop_;
  Forgebay& program_;
  std::filesystem::path folder_;
  bool ok_ = true;
};

// The equipment dialog at sizes 8 and 12 on an armed design, and the boxes it opens.
void TakeEquipmentDialogs(QtDesktop& desktop, Pictures& pictures, Forgebay& program, EditSessionWindow& edit) {
  constexpr int kMediumLaser = 4, kLRM20 = 22, kLRM20Ammo = 130;
  MechEditSession& s = edit.Session();
  s.IE.Insert(kMediumLaser, "RA");
  s.IE.Insert(kMediumLaser, "CT(R)");
  s.IE.Insert(kLRM20, "LT");
  s.IE.Insert(kLRM20Ammo, "LT");
  s.IE.Insert(kLRM20Ammo, "LT");
  RefreshDesign(s, false);
  edit.DisplayDesign();
  const EditorSettings& settings = program.Sessions().Settings();
  for (int points : {8, 12}) {
    EquipmentBox box(desktop, s, settings);
    pictures.TakeModal(box, "equipment-dialog-" + std::to_string(points), points);
  }
  s.PickedLocation = "CT";
  s.RearFiringDefault = true;
  LocationBox where(desktop, s, settings, kMediumLaser, PlacementMode::Move);
  pictures.TakeModal(where, "location-box");
  LocationBox lots(desktop, s, settings, kLRM20Ammo, PlacementMode::New);
  pictures.TakeModal(lots, "location-box-ammo");
  SplitBox split(s, settings, "RA/RT", "Auto Cannon/20", 10);
  pictures.TakeModal(split, "split-box");
  AmmoBox kinds(EquipmentTable[static_cast<std::size_t>(FindEquipment(kLRM20))], s, settings);
  pictures.TakeModal(kinds, "ammo-box");
  CriteriaBox criteria(desktop, settings);
  pictures.TakeModal(criteria, "criteria-box");
  HeatSinkBox sinks(desktop, s, settings, 6, 1);
  pictures.TakeModal(sinks, "heat-sink-box");
  RefreshDesign(s, false);
}

int Run(const std::filesystem::path& folder) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) return 1;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path start = scratch.path().toStdString();

  QtDesktop desktop;
  Forgebay program(desktop, StartOptions{.Arguments = {(start / "LANCE.MEC").string()},
                                         .StartFolder = start});
  program.Open();
  Pictures pictures(desktop, program, folder);

  EditSessionWindow* first = nullptr;
  for (const DesignSteps& steps : kDesigns) {
    EditSessionWindow* edit = pictures.Make(steps);
    if (first == nullptr) first = edit;
  }
  // Only the first design stays open for its picture.
  while (program.Sessions().SessionList().size() > 1) {
    EditSessionWindow* last = program.Sessions().SessionList().back();
    last->Session().Changed = false;
    program.Sessions().CloseSession(*last);
  }
  pictures.Take(program.Main(), "main-window");
  if (first != nullptr) pictures.Take(*first, "edit-window-8");

  // The same design at every size of the setting, in the program's colours and in the system's.
  for (int scheme : {0, 1}) {
    program.State().Config.SetColorScheme(static_cast<std::uint8_t>(scheme));
    for (int size = 5; size <= 16; ++size) {
      program.State().Config.SetEditWindowSize(static_cast<std::uint8_t>(size));
      EditSessionWindow* sized = program.Sessions().CreateSessionWindow(
          program.Main().Id(), SessionKind::Stored, NameKey::Of(kDesigns[0].Name));
      if (sized == nullptr) continue;
      pictures.Take(*sized, "edit-window-" + std::to_string(size) + (scheme == 0 ? "" : "-system"));
      sized->Session().Changed = false;
      program.Sessions().CloseSession(*sized);
    }
  }
  program.State().Config.SetColorScheme(0);
  program.State().Config.SetEditWindowSize(12);
  EditSessionWindow* large =
      program.Sessions().CreateSessionWindow(program.Main().Id(), SessionKind::Stored,
                                             NameKey::Of(kDesigns[0].Name));
  if (large != nullptr) pictures.Take(*large, "edit-window-12");

  if (large != nullptr) TakeEquipmentDialogs(desktop, pictures, program, *large);

  ProgramState& state = program.State();
  MechChooser chooser(desktop, state.CurrentMechFile, state.CurrentSortKeys, state.Config,
                      [](const NameKey&) {});
  pictures.TakeModal(chooser, "chooser");
  SettingsDialog settings(state.Config);
  pictures.TakeModal(settings, "settings");
  AboutBox about;
  pictures.TakeModal(about, "about");

  // The communication window as the main window's Enter opens it, a number typed in.
  QtSerialPorts serialPorts;
  CommStation station(desktop, serialPorts);
  station.Open(program.Main().Id());
  if (CommWindow* comm = station.OpenWindow()) {
    WindowInput::Type(*comm, kDialingStringBox, "1-555-0134");
    pictures.Take(*comm, "comm-window");
  }

  const auto help = FindShareFile({}, TORVA_SOURCE_SHARE_DIR, kHelpFileInShare);
  if (!help.empty()) {
    desktop.ShowHelpIndex(help.string());
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == "Forgebay Help") {
        const auto path = (folder / "help.png").string();
        std::printf("%s %s\n", top->grab().save(QString::fromStdString(path)) ? "wrote" : "FAILED",
                    path.c_str());
      }
    }
  }

  for (EditSessionWindow* open : program.Sessions().SessionList()) open->Session().Changed = false;
  return pictures.Ok() ? 0 : 1;
}

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::filesystem::path folder = argc > 1 ? argv[1] : "screenshots";
  return torva::Run(folder);
}
