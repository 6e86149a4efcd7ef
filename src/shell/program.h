#pragma once
// Forgebay from start to end: the settings read from TORVA.CFG in the start folder before any
// window, the current mech file from the command line, the main window and its edit windows, the
// event loop, and the settings written back at the end. The desktop (Qt or scripted) is given.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "shell/program_state.h"

namespace torva {

class Desktop;
class PrintCommands;
class SessionWindows;

struct StartOptions {
  std::vector<std::string> Arguments = {};  // the command line's words after the program's name
  std::filesystem::path StartFolder = {};   // where TORVA.CFG is read and written
  std::filesystem::path HelpFile = {};      // empty when none was found
  // Where the main window's place is remembered between runs; empty: it is not.
  std::filesystem::path WindowPlaceFile = {};
  MainWindowHooks Hooks = {};
};

// The first word of the command line, or the default mech file. Further words are ignored.
std::string MechFileFromArguments(const std::vector<std::string>& arguments);

inline constexpr const char* kHelpFileInShare = "torva/MECHHELP.HLP";
inline constexpr const char* kIconInShare = "icons/hicolor/scalable/apps/forgebay.svg";
// The sample designs a first start from the menu copies into the user's data folder.
inline constexpr const char* kSamplesInShare = "torva/TORVA.MEC";

// Where the program finds a file of its share folder (`relative` to it): where an install puts it
// (bin/../share), next to the program, then in the source tree's share folder (a program run from
// its build tree). Empty when none of them holds it.
std::filesystem::path FindShareFile(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& sourceShareFolder,
                                    const std::filesystem::path& relative);

class Forgebay {
 public:
  // Reads the settings and the command line; opens no window yet.
  Forgebay(Desktop& desktop, StartOptions options);
  ~Forgebay();

  // Shows the main window.
  void Open();
  // Serves events until the program ends, then writes the settings; gives the exit code.
  int Run();
  // The end of a run: the settings written when asked for, and a message when they cannot be.
  void StoreSettings();

  ProgramState& State() { return state_; }
  MainWindow& Main() { return *main_; }
  SessionWindows& Sessions() { return *sessions_; }
  PrintCommands& Printing() { return *printing_; }

 private:
  // The main window's place as the user leaves it, for the next start.
  void RememberWindowPlace();

  Desktop& desktop_;
  std::filesystem::path windowPlaceFile_;
  bool placeRestored_ = false;
  ProgramState state_;
  std::unique_ptr<SessionWindows> sessions_;
  std::unique_ptr<PrintCommands> printing_;
  std::unique_ptr<MainWindow> main_;
};

// The whole program on a desktop: open, run, store. Gives the exit code.
int RunForgebay(Desktop& desktop, StartOptions options);

}  // namespace torva
