// torva: the command-line side of Torva. It lists and shows the designs of a mech file and runs
// the file operations and record-sheet export that the desktop program offers.
//
// This file is the command table: every subcommand with its options, help and checks, each bound
// to the plain function that does the work. It is the one file that includes CLI11, a large
// header-only parser, so the parser is compiled once.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cmd_check.h"
#include "cmd_export.h"
#include "cmd_sheet.h"
#include "commands.h"
#include "file_commands.h"
#include "mech_file_reading.h"

namespace torva::cli {
namespace {

// Binds `list` to RunList. Nothing is read here: the function only describes the command to the
// parser, which runs the callback once this subcommand has been recognised and its options filled
// in.
void AddListCommand(CLI::App& app) {
  struct ListOptions {
    std::string file;
    bool json = false;
  };
  // The parser keeps references to these fields and the callback runs during parsing, after this
  // function has returned. The callback's copy of the shared pointer keeps the options alive until
  // then; a plain local would leave both dangling. The other commands rely on the same
  // arrangement.
  auto options = std::make_shared<ListOptions>();
  CLI::App* command = app.add_subcommand(
      "list", "List the designs of a mech file, one line per whole record, in file order:\n"
              "name, tonnage and technology, as the mech chooser shows them.");
  command->add_option("FILE", options->file, "The mech file (.MEC) to read")->required();
  command->add_flag("--json", options->json,
                    "Print a JSON array of {MechName, MechTonnage, MechType} instead");
  command->callback([options] {
    // Has to come before anything is written to stdout, since a stream's buffer may only be set
    // before its first use.
    BufferStandardOutput();
    // The result goes through ExitCode because a callback returns nothing; Run hands the stored
    // value on after the parse.
    ExitCode() = RunList(options->file, options->json, stdout);
  });
}

void AddShowCommand(CLI::App& app) {
  // Unlike the struct local to `list`, ShowOptions is the type RunShow itself takes, so the
  // callback passes it whole.
  auto options = std::make_shared<ShowOptions>();
  CLI::App* command = app.add_subcommand(
      "show", "Open a design as the edit window opens it and print its figures, installed equipment\n"
              "and Advanced Information. Exit codes: 0 shown, 1 no such design, 2 unreadable file or\n"
              "damaged design.");
  command->add_option("FILE", options->file, "The mech file (.MEC)")->required();
  command->add_option("NAME", options->name,
                      "The design's name; the first design whose first 21 characters match is shown")
      ->required();
  command->add_flag("--json", options->json, "Print one JSON object with the design's fields and figures");
  command->callback([options] { ExitCode() = RunShow(*options); });
}

// Arguments shared by sort, delete and copy. Each command makes its own instance and fills only
// the fields it registers: sort uses file and keys, delete uses file, name and yes, copy uses
// everything but keys.
struct FileOptions {
  std::string file;
  std::string name;
  std::string target;
  // Stays empty when --keys is not given, which is how RunSort can tell that no keys were chosen.
  std::vector<int> keys;
  bool yes = false;
};

void AddSortCommand(CLI::App& app) {
  auto options = std::make_shared<FileOptions>();
  CLI::App* command = app.add_subcommand(
      "sort", "List the designs of a mech file in the mech chooser's order:\n"
              "name, tonnage and technology, as the chooser shows them.");
  command->add_option("FILE", options->file, "The mech file (.MEC) to read")->required();
  // The comma splits one argument into several keys, so 2,-1,0 arrives as the three numbers 2, -1
  // and 0 in that order. The range check looks at each key by itself: -3 passes and 4 is refused
  // before RunSort is called.
  command
      ->add_option("--keys", options->keys,
                   "Up to three sort keys, the first deciding first: 1 name, 2 tonnage,\n"
                   "3 technology, 0 none; negative sorts descending (e.g. 2,-1,0).\n"
                   "Default: the keys stored in TORVA.CFG in the working directory")
      ->delimiter(',')
      ->expected(1, 3)
      ->check(CLI::Range(-3, 3));
  command->callback([options] { ExitCode() = RunSort(options->file, options->keys, stdout); });
}

void AddDeleteCommand(CLI::App& app) {
  auto options = std::make_shared<FileOptions>();
  CLI::App* command = app.add_subcommand(
      "delete", "Delete a design from a mech file: every record whose name agrees with NAME\n"
                "in its first 21 characters. Asks first; the file is rewritten safely.\n"
                "Exit codes: 0 deleted, 1 no such design, 2 file problem, 3 not confirmed.");
  command->add_option("FILE", options->file, "The mech file (.MEC)")->required();
  command->add_option("NAME", options->name, "The design's name")->required();
  command->add_flag("--yes,-y", options->yes, "Answer Yes to the question");
  // The question is left to RunDelete; the flag is only passed on, so nothing here stands between
  // the parse and the deletion.
  command->callback([options] { ExitCode() = RunDelete(options->file, options->name, options->yes); });
}

void AddCopyCommand(CLI::App& app) {
  auto options = std::make_shared<FileOptions>();
  CLI::App* command = app.add_subcommand(
      "copy", "Open a design from SOURCE and save it into TARGET as the desktop program saves:\n"
              "in place of a design of the same name (after asking) or at the end.\n"
              "Refuses an unnamed design or one heavier than its tonnage.\n"
              "Exit codes: 0 saved, 1 no such design, 2 file problem or refused, 3 not confirmed.");
  // Positional arguments are filled in the order they are added, so these three calls fix the
  // command line as SOURCE NAME TARGET. Swapping them would swap what the user's words mean.
  command->add_option("SOURCE", options->file, "The mech file to read the design from")->required();
  command->add_option("NAME", options->name, "The design's name")->required();
  command->add_option("TARGET", options->target, "The mech file to save it into")->required();
  command->add_flag("--yes,-y", options->yes, "Answer Yes to the overwrite question");
  command->callback([options] {
    ExitCode() = RunCopy(options->file, options->name, options->target, options->yes);
  });
}

void AddSheetCommand(CLI::App& app) {
  auto options = std::make_shared<SheetOptions>();
  CLI::App* command = app.add_subcommand(
      "sheet",
      "Draw the record sheet of a design (one page) into a PDF, PNG, SVG or text file.\n"
      "The design is opened as an edit window opens it. Exit codes: 0 written; 1 no such design;\n"
      "2 the file or design cannot be read, or the design is heavier than its tonnage (nothing\n"
      "written); 3 its heat sinks cannot be placed whole, so printing refuses it (nothing written,\n"
      "or a marked sheet with --refused mark); 4 the output cannot be written; 5 --heat-sinks is no\n"
      "finished placement; 6 no sheet font could be made at that size (nothing written).\n"
      "With --all every design is drawn (on every core), refused designs are listed at the end,\n"
      "and the highest code of any design is returned.");
  command->add_option("FILE", options->File, "The mech file (.MEC) to read")->required();
  // Not marked as required, because --all draws every design without a name. The parser therefore
  // accepts a command line with neither NAME nor --all, and telling that case apart is up to
  // RunSheet.
  command->add_option("NAME", options->Name, "The design's name (its first 21 characters identify it)");
  command->add_option("-o,--output", options->Output,
                      "The file to write (.pdf, .png, .svg or .txt); with --all the folder to write into")
      ->required();
  command->add_flag("--all", options->All, "One sheet per design of the file, named after the design");
  // With ignore_case the check also rewrites the value to the spelling in its list, so PDF is
  // stored as pdf and later code can compare with the lower-case form alone. The same holds for
  // --page, --placement and --refused.
  command->add_option("--format", options->FormatName, "pdf, png, svg or txt (default: from the output's name; pdf with --all)")
      ->check(CLI::IsMember({"pdf", "png", "svg", "txt"}, CLI::ignore_case));
  // capture_default_str shows the value the field holds at this moment as the default in the help,
  // so the default itself is set in SheetOptions and not here.
  command->add_option("--page", options->Page, "Paper of PDF, PNG and SVG sheets: a4 or letter")
      ->check(CLI::IsMember({"a4", "letter"}, CLI::ignore_case))
      ->capture_default_str();
  // A validator of its own instead of CLI::Range, so that the refusal can explain the limits in
  // words. The numbers in this help text and in the label below are written by hand and must be
  // kept in step with kMinDpi and kMaxDpi.
  command->add_option("--dpi", options->Dpi, "Dots per inch of a PNG sheet, 72 to 600")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            int dpi = 0;
            // The conversion comes first: text such as abc fails there and its number is never
            // compared. Either way the user gets the same sentence with the value as typed.
            if (!CLI::detail::lexical_cast(value, dpi) || dpi < kMinDpi || dpi > kMaxDpi)
              return "a PNG sheet is drawn at " + std::to_string(kMinDpi) + " to " + std::to_string(kMaxDpi) +
                     " dots per inch, not " + value;
            // An empty string is how a CLI11 validator accepts a value; any other text is the
            // error message.
            return {};
          },
          "72..600"))
      ->capture_default_str();
  command->add_option("--placement", options->Placement,
                      "Heat sinks outside the engine: auto (spread as the sheet spreads them) or manual")
      ->check(CLI::IsMember({"auto", "manual"}, CLI::ignore_case))
      ->capture_default_str();
  // The parser only splits the list and keeps its order and repeats: RT,RT,LT gives three entries,
  // two of them for the same location. The location codes are not checked at this point.
  command->add_option("--heat-sinks", options->HeatSinks,
                      "With --placement manual: the location of each heat sink outside the engine, in the order\n"
                      "the placement dialog would add them (LT, RT, LA, RA, CT, LL, RL, H), e.g. RT,RT,LT")
      ->delimiter(',');
  command->add_option("--refused", options->Refused,
                      "A sheet printing refuses (heat sinks that cannot be placed whole): skip (write nothing)\n"
                      "or mark (write it with \"Illegal mech: design splits heat sinks\" across its top)")
      ->check(CLI::IsMember({"skip", "mark"}, CLI::ignore_case))
      ->capture_default_str();
  command->add_flag("--force", options->Force, "Write refused sheets marked, as --refused mark, and exit 0 for them");
  // 0 is refused and does not stand for every processor; leaving the option out gives the default.
  command->add_option("-j,--jobs", options->Jobs, "Designs drawn at the same time with --all (default: every processor it may run on)")
      ->check(CLI::Range(1u, 1024u));
  command->callback([options] {
    // Reported by CLI11 with its usage exit code.
    try {
      // If this throws, ExitCode is not assigned. Exceptions other than UsageError pass through
      // the parser and end in main's handlers.
      ExitCode() = RunSheet(*options);
    } catch (const UsageError& error) {
      // The translation matters because CLI11_PARSE catches only the parser's own error types. A
      // UsageError let through would end in main as a general failure, without CLI11's report and
      // exit code.
      throw CLI::ValidationError(error.what());
    }
  });
}

void AddCheckCommand(CLI::App& app) {
  struct CheckOptions {
    std::string file;
    std::vector<std::string> names;
    bool json = false;
  };
  auto options = std::make_shared<CheckOptions>();
  CLI::App* command = app.add_subcommand(
      "check", "Check each design of a mech file (or the named ones) against the construction rules:\n"
               "one line per design, \"legal\" or every problem found: over its tonnage, slots over\n"
               "the total or a location's capacity, heat sinks the record sheet cannot place whole,\n"
               "a hatchet or mace without its hand actuator, equipment of the other technology or\n"
               "above the rules level, a damaged record, and every other rule the editor keeps.\n"
               "Exit codes: 0 all legal, 4 some design not legal, 1 a NAME not in the file,\n"
               "2 the file cannot be read.");
  command->add_option("FILE", options->file, "The mech file (.MEC) to read")->required();
  // Being a vector, this positional takes every word after FILE. With none given it stays empty,
  // which stands for all designs.
  command->add_option("NAME", options->names, "Designs to check (first 21 characters of the name); default all");
  command->add_flag("--json", options->json,
                    "Print a JSON array of {record, MechName, legal, problems: [{rule, message}]} instead");
  command->callback([options] {
    BufferStandardOutput();
    ExitCode() = RunCheck(options->file, options->names, options->json, stdout);
  });
}

void AddExportCommand(CLI::App& app) {
  struct ExportOptions {
    std::string file;
    std::vector<std::string> names;
    std::string output;
  };
  auto options = std::make_shared<ExportOptions>();
  CLI::App* command = app.add_subcommand(
      "export", "Write the designs of a mech file (or the named ones) as a JSON array, in the form of\n"
                "docs/design-json.md: every stored field, types, levels and equipment by name.\n"
                "Exit codes: 0 written, 1 a NAME not in the file (nothing written), 2 file problem,\n"
                "4 the output is a mech or settings file, which it would destroy (nothing written).");
  command->add_option("FILE", options->file, "The mech file (.MEC) to read")->required();
  command->add_option("NAME", options->names, "Designs to export (first 21 characters of the name); default all");
  // An output left empty stands for standard output, so RunExport receives both the path and
  // stdout.
  command->add_option("-o,--output", options->output, "Write into this file instead of standard output");
  command->callback([options] {
    BufferStandardOutput();
    ExitCode() = RunExport(options->file, options->names, options->output, stdout);
  });
}

void AddImportCommand(CLI::App& app) {
  struct ImportOptions {
    std::string input;
    std::string target;
    bool yes = false;
    bool strict = false;
  };
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command = app.add_subcommand(
      "import", "Read designs in the JSON form of docs/design-json.md and save each into a mech file\n"
                "as the desktop program saves: in place of a design of the same name (after asking)\n"
                "or at the end. Every design is checked first (names, types, ranges, the construction\n"
                "rules); when one is not sound nothing is written, and all are written in one step.\n"
                "A design that the desktop program stores but cannot print is imported, and its\n"
                "problem named, unless --strict is given.\n"
                "Exit codes: 0 saved, 2 bad input or file problem, 3 an overwrite not confirmed.");
  command->add_option("IN", options->input, "The JSON file to read")->required();
  command->add_option("DEST", options->target, "The mech file (.MEC) to save into; made when missing")->required();
  command->add_flag("--yes,-y", options->yes, "Answer Yes to the overwrite questions");
  command->add_flag("--strict", options->strict, "Refuse every design that `torva check` does not call legal");
  // Both flags are passed on unexamined: yes answers the overwrite questions, while strict decides
  // which designs are accepted, so --yes does not loosen any check.
  command->callback(
      [options] { ExitCode() = RunImport(options->input, options->target, options->yes, options->strict); });
}

}  // namespace
}  // namespace torva::cli

namespace {

// What a command printed must have reached standard output: a full disk or a failed device
// behind it is a failure of the command, told and given its own exit code.
int EndOutput(int code) {
  // Cleared so that a leftover value from some earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  // The flush comes first because buffered text may not have met the device yet. ferror then
  // catches a write that failed earlier, even when the last flush succeeds; in that case errno can
  // still be 0 and the message gives no reason.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  // Saved at once, since fprintf may change errno before strerror reads it.
  const int why = errno;
  std::fprintf(stderr, "torva: could not write the output%s%s\n", why != 0 ? ": " : "", why != 0 ? std::strerror(why) : "");
  // Replaces whatever code the command gave, a failure code included.
  return torva::cli::kExitCannotWrite;
}

// Builds the command table and parses the arguments. The chosen command does its work inside the
// parse, through its callback, so everything must be registered before that.
int Run(int argc, char** argv) {
  CLI::App app{"torva: work with Ironfield mech files (.MEC) from the command line"};
  // Exactly one subcommand: a bare `torva` is a usage error.
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  app.set_version_flag("--version", std::string("torva ") + TORVA_VERSION, "Print the version and exit");
  torva::cli::AddListCommand(app);
  torva::cli::AddShowCommand(app);
  torva::cli::AddSortCommand(app);
  torva::cli::AddDeleteCommand(app);
  torva::cli::AddCopyCommand(app);
  torva::cli::AddSheetCommand(app);
  torva::cli::AddCheckCommand(app);
  torva::cli::AddExportCommand(app);
  torva::cli::AddImportCommand(app);
  // The macro contains a return: for a parse error or a request for help or the version it leaves
  // Run with CLI11's own code, so the line after it is reached only when the parse, callback
  // included, ended normally.
  CLI11_PARSE(app, argc, argv);
  return torva::cli::ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  // No failure ends the program unexplained: what no command foresaw is told in words.
  int code = torva::cli::kExitUnreadable;
  try {
    // When Run throws, the assignment does not happen and code keeps kExitUnreadable.
    code = Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the one for std::exception, from which bad_alloc derives.
    // It prints a fixed text, which needs no memory for formatting.
    std::fputs("torva: not enough memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torva: %s\n", error.what());
  } catch (...) {
    std::fputs("torva: an unexpected failure stopped the command\n", stderr);
  }
  // Reached after a caught exception too, so output printed before a failure is still flushed and
  // checked.
  return EndOutput(code);
}
