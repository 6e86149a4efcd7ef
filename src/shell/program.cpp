#include "shell/program.h"

#include "editor/edit_session_window.h"
#include "editor/session_windows.h"
#include "model/mech_edit_session.h"
#include "shell/print_commands.h"
#include "platform/desktop.h"
#include "shell/window_place_file.h"

namespace torva {

std::string MechFileFromArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty()) return kDefaultMechFile;
  return arguments.front();
}

std::filesystem::path FindShareFile(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& sourceShareFolder,
                                    const std::filesystem::path& relative) {
  const auto under = [](const std::filesystem::path& folder, const std::filesystem::path& rest) {
    return folder.empty() ? std::filesystem::path() : folder / rest;
  };
  const std::filesystem::path candidates[] = {
      under(programFolder, std::filesystem::path("..") / "share" / relative),
      under(programFolder, relative.filename()),
      under(sourceShareFolder, relative),
  };
  for (const auto& candidate : candidates) {
    std::error_code error;
    if (candidate.empty() || !std::filesystem::is_regular_file(candidate, error)) continue;
    const auto clean = std::filesystem::weakly_canonical(candidate, error);
    return error ? candidate : clean;
  }
  return {};
}

Forgebay::Forgebay(Desktop& desktop, StartOptions options)
    : desktop_(desktop), windowPlaceFile_(std::move(options.WindowPlaceFile)) {
  state_.CurrentSortKeys = state_.Config.Fill(options.StartFolder);
  state_.CurrentMechFile = MechFileFromArguments(options.Arguments);
  state_.HelpFile = std::move(options.HelpFile);
  // The edit windows read the settings each time they need them: the settings dialog may change
  // them while windows are open.
  EditorSettings editorSettings{
      .EditWindowSize = [this] { return static_cast<int>(state_.Config.EditWindowSize()); },
      .EquipmentWindowSize = [this] { return static_cast<int>(state_.Config.EquipmentWindowSize()); },
      .ColorScheme = [this] { return static_cast<int>(state_.Config.ColorScheme()); },
  };
  sessions_ = std::make_unique<SessionWindows>(desktop_, state_.CurrentMechFile, editorSettings);
  printing_ = std::make_unique<PrintCommands>(desktop_, state_);
  printing_->SetHeatSinkPlacer(&sessions_->HeatSinkPlacement());
  sessions_->SetSessionEnding([this](const MechEditSession& session) { printing_->SessionEnding(session); });
  // The equipment dialog's Preview: owned by the dialog, captioned with the name as typed.
  sessions_->SetPreviewHook([this](WindowId owner, MechEditSession& session) {
    printing_->PreviewSession(owner, session, session.MechName);
  });
  main_ = std::make_unique<MainWindow>(desktop_, state_, *sessions_, *printing_, std::move(options.Hooks));
  if (windowPlaceFile_.empty()) return;
  if (const std::optional<WindowPlacement> place = ReadWindowPlace(windowPlaceFile_)) {
    main_->SetGeometry(place->Normal);
    if (place->Maximized) main_->SetShowState(ShowState::Maximized);
    placeRestored_ = true;
  }
  main_->SetEnding([this] { RememberWindowPlace(); });
}

void Forgebay::RememberWindowPlace() {
  // A place that cannot be written is only not remembered.
  if (const std::optional<WindowPlacement> place = desktop_.PlacementOf(*main_))
    (void)WriteWindowPlace(windowPlaceFile_, *place);
}

Forgebay::~Forgebay() {
  // Previews go before the sessions they show, edit windows before the main window that owns them.
  printing_.reset();
  sessions_.reset();
  main_.reset();
}

// On a first start the main window opens large enough for cascaded edit windows of the size
// setting: the edit windows live inside its client area. Later starts take the place and size
// the user left it at.
void Forgebay::Open() {
  OpenOptions options;
  if (!placeRestored_) options.Room = {&EditBoxTemplate(), static_cast<int>(state_.Config.EditWindowSize())};
  desktop_.OpenModeless(*main_, kNoWindow, options);
}

int Forgebay::Run() {
  const int code = desktop_.RunEventLoop();
  StoreSettings();
  return code;
}

void Forgebay::StoreSettings() {
  const std::optional<std::string> failure = state_.Config.Store();
  if (!failure) return;
  // The program still ends; only the settings of this run are lost.
  desktop_.ShowMessageBox({.Text = *failure,
                           .Caption = "Settings not saved",
                           .Icon = MessageIcon::Exclamation,
                           .Buttons = MessageButtons::Ok});
}

int RunForgebay(Desktop& desktop, StartOptions options) {
  Forgebay program(desktop, std::move(options));
  program.Open();
  return program.Run();
}

}  // namespace torva
