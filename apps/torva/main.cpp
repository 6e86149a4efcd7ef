// torva: the command-line side of Torva. It lists and shows the designs of a mech file and runs
// the file operations and record-sheet export that the desktop program offers.

#include <CLI/CLI.hpp>

#include "cmd_check.h"
#include "cmd_export.h"
#include "cmd_sheet.h"
#include "commands.h"
#include "file_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"torva: work with Ironfield mech files (.MEC) from the command line"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  torva::cli::AddListCommand(app);
  torva::cli::AddShowCommand(app);
  torva::cli::AddSortCommand(app);
  torva::cli::AddDeleteCommand(app);
  torva::cli::AddCopyCommand(app);
  torva::cli::AddSheetCommand(app);
  torva::cli::AddCheckCommand(app);
  torva::cli::AddExportCommand(app);
  torva::cli::AddImportCommand(app);
  CLI11_PARSE(app, argc, argv);
  return torva::cli::ExitCode();
}
