// Pictures of Forgebay's windows as a user sees them, for reviewers: the main window, an edit
// window at every size 5 to 16 (both colour schemes), the equipment dialog at sizes 8 and 12 with its location, ammunition
// type, split and criteria boxes, the heat-sink placement dialog, the print preview with its zoom
// box, the multi-print dialog, the mech chooser, the settings dialog, the About box, the
// communication window and the help viewer, and every other template of the registry bare. Runs the real program on
// the Qt desktop (offscreen works) in a scratch folder, makes a
// few designs through the windows' own input, and writes one PNG per window into the folder
// given (default "screenshots").
//
//   forgebay_screenshots [folder]

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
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
#include "sheets/print_preview.h"
#include "sheets/zoom_box.h"
#include "shell/about_box.h"
#include "shell/main_menu.h"
#include "shell/mech_chooser.h"
#include "shell/multi_print_dialog.h"
#include "shell/print_commands.h"
#include "shell/program.h"
#include "shell/settings_dialog.h"
#include "templates/all_dialog_templates.h"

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
    pictured_.insert(window.Template().Name);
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

  // For the windows pictured by a grab of their widget.
  void Pictured(const std::string& templateName) { pictured_.insert(templateName); }

  // Every template of the registry that no scene above pictured, built bare at its own size: a
  // new dialog is pictured without an entry here.
  void TakeTheRest() {
    for (const DialogTemplate* layout : AllDialogTemplates()) {
      if (pictured_.count(layout->Name) != 0) continue;
      Window bare(*layout);
      TakeModal(bare, "template-" + layout->Name);
    }
  }

  bool Ok() const { return ok_; }

 private:
  QtDesktop& desktop_;
  Forgebay& program_;
  std::filesystem::path folder_;
  std::set<std::string> pictured_;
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

// What to do with the modal dialog the next command opens, once it shows: `act` pictures it and
// closes it the way a user would. Lives while the command runs.
class WhenModal {
 public:
  explicit WhenModal(std::function<void(QWidget&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      timer_.stop();
      act_(*modal);
    });
    timer_.start(20);
  }

 private:
  std::function<void(QWidget&)> act_;
  QTimer timer_;
};

QAbstractButton* ButtonIn(QWidget& dialog, const QString& text) {
  for (auto* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// Types into a field with key presses, as a user does, so the window hears each edit.
void TypeInto(QLineEdit& field, const QString& text) {
  field.setFocus();
  field.selectAll();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&field, &press);
  }
}

bool Grab(QWidget& widget, const std::filesystem::path& folder, const std::string& name) {
  const std::string path = (folder / (name + ".png")).string();
  const bool saved = widget.grab().save(QString::fromStdString(path), "PNG");
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
  return saved;
}

// A watchdog for commands that run a modal loop: a dialog that no picture step closes within a
// few seconds is reported and rejected.
class ModalWatchdog {
 public:
  ModalWatchdog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && modal == seen_) {
        std::printf("FAILED nobody answers \"%s\"\n", modal->windowTitle().toStdString().c_str());
        failed_ = true;
        modal->close();
      }
      seen_ = modal;
    });
    timer_.start(4000);
  }
  bool Failed() const { return failed_; }

 private:
  QTimer timer_;
  QWidget* seen_ = nullptr;
  bool failed_ = false;
};

// The print preview as Mech > Print Preview opens it (maximised, zoom 1.4), the zoom box taking
// 2.5, the zoomed sheet after the keys scrolled it, both scroll extremes, and the multi-print
// dialog with two designs chosen.
bool TakePrintWindows(QtDesktop& desktop, Pictures& pictures, Forgebay& program, const std::filesystem::path& folder) {
  constexpr int kMediumLaser = 4, kSRM6 = 26, kSRM6Ammo = 146;
  EditSessionWindow* edit = program.Sessions().CreateSessionWindow(program.Main().Id(), SessionKind::Stored,
                                                                   NameKey::Of(kDesigns[0].Name));
  if (edit == nullptr) return false;
  MechEditSession& s = edit->Session();
  // A few weapons for a fuller sheet, as long as the design stays within its tonnage (an
  // overweight design is refused with a message box).
  for (const auto& [id, where] : {std::pair{kMediumLaser, "RA"}, std::pair{kMediumLaser, "LA"},
                                  std::pair{kSRM6, "RT"}, std::pair{kSRM6Ammo, "RT"}}) {
    s.IE.Insert(id, where);
    RefreshDesign(s, false);
    if (s.Totals.TotalTons > static_cast<float>(s.MechTonnage) || s.Totals.CritsLeft < 0) {
      s.IE.Delete(s.IE.UsedCount() - 1);
      RefreshDesign(s, false);
    }
  }
  edit->DisplayDesign();
  desktop.SyncAll();
  ModalWatchdog watchdog;
  bool ok = true;

  WindowInput::MenuCommand(program.Main(), kCommandPrintPreview);
  const std::vector<PreviewWindow*> open = program.Printing().Previews().OpenWindows();
  if (open.empty()) {
    std::printf("FAILED no preview opened\n");
    return false;
  }
  PreviewWindow& preview = *open.front();
  ok = pictures.Take(preview, "preview-1.4") && ok;

  const WhenModal zoomBox([&](QWidget& zoom) {
    ok = Grab(zoom, folder, "zoom-box") && ok;
    pictures.Pictured(ZoomBoxTemplate().Name);
    for (auto* field : zoom.findChildren<QLineEdit*>()) TypeInto(*field, "2.5");
    if (QAbstractButton* okButton = ButtonIn(zoom, "&OK")) okButton->click();
  });
  WindowInput::MenuCommand(preview, kPreviewZoom);
  if (program.Printing().Previews().Zoom() != 2.5f) {
    std::printf("FAILED the zoom box did not take 2.5\n");
    ok = false;
  }
  for (Key key : {Key::Down, Key::Down, Key::Right, Key::Right}) WindowInput::KeyUp(preview, key);
  ok = pictures.Take(preview, "preview-2.5-scrolled") && ok;
  // The extremes: nothing of the sheet may be cut off at either end of the bars.
  for (int step = 0; step < 10; ++step) WindowInput::KeyUp(preview, Key::Left);
  for (int step = 0; step < 10; ++step) WindowInput::KeyUp(preview, Key::PageUp);
  WindowInput::Scroll(preview, kFrameVScrollBar, ScrollAction::LineUp);  // from 1 to 0: the very top
  WindowInput::Scroll(preview, kFrameHScrollBar, ScrollAction::LineUp);
  ok = pictures.Take(preview, "preview-2.5-top-left") && ok;
  for (int step = 0; step < 10; ++step) WindowInput::KeyUp(preview, Key::Right);
  ok = pictures.Take(preview, "preview-2.5-top-right") && ok;
  for (int step = 0; step < 10; ++step) WindowInput::KeyUp(preview, Key::PageDown);
  ok = pictures.Take(preview, "preview-2.5-bottom-right") && ok;
  WindowInput::MenuCommand(preview, kPreviewExit);
  QApplication::processEvents();

  const WhenModal multiPrint([&](QWidget& chooser) {
    if (auto* list = chooser.findChild<QListWidget*>()) {
      for (int line = 0; line < list->count() && line < 2; ++line) list->item(line)->setSelected(true);
    }
    QApplication::processEvents();
    ok = Grab(chooser, folder, "multi-print") && ok;
    pictures.Pictured(MultipleChoiceTemplate().Name);
    if (QAbstractButton* cancel = ButtonIn(chooser, "&Cancel")) cancel->click();
  });
  WindowInput::MenuCommand(program.Main(), kCommandMultiPrint);

  s.Changed = false;
  program.Sessions().CloseSession(*edit);
  return ok && !watchdog.Failed();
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
  const bool printWindows = TakePrintWindows(desktop, pictures, program, folder);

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

  pictures.TakeTheRest();

  for (EditSessionWindow* open : program.Sessions().SessionList()) open->Session().Changed = false;
  return pictures.Ok() && printWindows ? 0 : 1;
}

}  // namespace
}  // namespace torva

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each picture is reported as it is written
  QApplication application(argc, argv);
  const std::filesystem::path folder = argc > 1 ? argv[1] : "screenshots";
  return torva::Run(folder);
}
