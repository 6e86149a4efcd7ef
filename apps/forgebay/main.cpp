// Forgebay, the desktop program: the Qt desktop, the shell's main window and its event loop.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <filesystem>

#include "link/comm_station.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_serial_ports.h"
#include "platform/user_folders.h"
#include "shell/program.h"
#include "shell/window_place_file.h"
#include "shell/start_place.h"

namespace {

int RunForgebay(int argc, char** argv) {
  torva::GuardedApplication application(argc, argv);
  QApplication::setApplicationName("Forgebay");
  QApplication::setDesktopFileName("forgebay");

  const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
  const std::filesystem::path sourceShare = TORVA_SOURCE_SHARE_DIR;
  const auto icon = torva::FindShareFile(programFolder, sourceShare, torva::kIconInShare);
  if (!icon.empty()) torva::UseProgramIcon(icon);

  torva::StartOptions options;
  // Qt has taken its own options out of the arguments already; the first remaining word is the
  // mech file to start with.
  QStringList words = QApplication::arguments();
  words.removeFirst();
  for (const QString& word : words) options.Arguments.push_back(word.toLocal8Bit().toStdString());
  std::error_code error;
  const std::filesystem::path startFolder = std::filesystem::current_path(error);
  auto samples = torva::FindShareFile(programFolder, sourceShare, torva::kSamplesInShare);
  if (samples.empty()) samples = TORVA_SOURCE_SAMPLES_FILE;
  const torva::StartPlace place = torva::ChooseStartPlace(options.Arguments, startFolder, samples);
  if (place.WorkFolder != startFolder) std::filesystem::current_path(place.WorkFolder, error);
  options.StartFolder = place.SettingsFolder;
  options.HelpFile = torva::FindShareFile(programFolder, sourceShare, torva::kHelpFileInShare);
  // The main window's place between runs: always the user's config folder, wherever TORVA.CFG is.
  if (const auto config = torva::UserConfigFolder(); !config.empty())
    options.WindowPlaceFile = config / torva::kWindowPlaceFileName;

  torva::QtDesktop desktop;
  torva::QtSerialPorts serialPorts;
  torva::CommStation commStation(desktop, serialPorts);
  // Command 1 opens the communication window over the main window, which exists by then.
  torva::Forgebay* program = nullptr;
  options.Hooks.OpenCommunicationWindow = [&] {
    if (program != nullptr) commStation.Open(program->Main().Id());
  };
  torva::Forgebay forgebay(desktop, std::move(options));
  program = &forgebay;
  forgebay.Open();
  return forgebay.Run();
}

}  // namespace

int main(int argc, char** argv) {
  // Event handlers are guarded by the application; this catches what happens before the loop.
  try {
    return RunForgebay(argc, argv);
  } catch (...) {
    std::fprintf(stderr, "forgebay: %s\n", torva::GuardedApplication::DescribeCurrentException().c_str());
    return 1;
  }
}
