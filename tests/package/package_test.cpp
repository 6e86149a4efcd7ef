// The Debian package, made from the optimised build tree by the fixture step (make_package.sh)
// and unpacked into a scratch root: lintian finds no error in it, its desktop entry and AppStream
// file validate, it holds every file an install needs with dependencies computed from the
// programs, the tools run from the unpacked root (the sheet module found where it is installed),
// the man pages render and say what the programs' help says, the bash completion completes, and
// Forgebay started from the menu seeds the user's data folder from the installed samples.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../support/run_tool.h"
#include "../support/temp_folder.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kOut = fs::path(TORVA_BINARY_DIR) / "package-test";
const fs::path kRoot = kOut / "root";
const fs::path kTorva = kRoot / "usr/bin/torva";

struct ShellRun {
  int ExitCode = -1;
  std::string Out;  // standard output and error together
};

ShellRun Shell(const std::string& command) {
  TempFolder scratch;
  const fs::path out = scratch / "out";
  const std::string line = "{ " + command + " ; } >" + ShellQuoted(out.string()) + " 2>&1 </dev/null";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out)};
}

fs::path Package() {
  for (const auto& entry : fs::directory_iterator(kOut)) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  return {};
}

std::string Q(const fs::path& path) { return ShellQuoted(path.string()); }

TEST(Package, IsNamedAfterTheVersionAndArchitectureAndLintianFindsNoError) {
  const fs::path deb = Package();
  ASSERT_FALSE(deb.empty()) << "no package in " << kOut;
  const std::string arch = Shell("dpkg --print-architecture").Out;
  EXPECT_EQ(deb.filename().string(), "torva_3.0_" + arch.substr(0, arch.find('\n')) + ".deb");
  const ShellRun lintian = Shell("lintian --fail-on error " + Q(deb));
  EXPECT_EQ(lintian.ExitCode, 0) << lintian.Out;
  EXPECT_EQ(lintian.Out.find("\nE: "), std::string::npos) << lintian.Out;
}

TEST(Package, DependsOnTheLibrariesTheProgramsLink) {
  const std::string depends = Shell("dpkg-deb -f " + Q(Package()) + " Depends").Out;
  for (const char* library : {"libc6", "libstdc++6", "libqt6widgets6", "libqt6printsupport6", "libpng16-16"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
}

TEST(Package, HoldsEveryFileAnInstallNeeds) {
  for (const char* file : {"usr/bin/forgebay", "usr/bin/torva", "usr/bin/torvafix",
                           "usr/lib/torva/torva-graphic-devices.so", "usr/share/torva/MECHHELP.HLP",
                           "usr/share/torva/TORVA.MEC", "usr/share/doc/torva/design-json.md",
                           "usr/share/doc/torva/design-json.schema.json", "usr/share/doc/torva/copyright",
                           "usr/share/doc/torva/changelog.gz", "usr/share/applications/forgebay.desktop",
                           "usr/share/icons/hicolor/scalable/apps/forgebay.svg",
                           "usr/share/metainfo/org.torva.forgebay.metainfo.xml",
                           "usr/share/man/man1/torva.1.gz", "usr/share/man/man1/torvafix.1.gz",
                           "usr/share/man/man6/forgebay.6.gz", "usr/share/bash-completion/completions/torva"}) {
    EXPECT_TRUE(fs::is_regular_file(kRoot / file)) << file;
  }
}

TEST(Package, DesktopEntryAndAppStreamFileValidate) {
  const ShellRun desktop = Shell("desktop-file-validate " + Q(kRoot / "usr/share/applications/forgebay.desktop"));
  EXPECT_EQ(desktop.ExitCode, 0) << desktop.Out;
  EXPECT_EQ(desktop.Out, "");
  const ShellRun metainfo =
      Shell("appstreamcli validate --no-net " + Q(kRoot / "usr/share/metainfo/org.torva.forgebay.metainfo.xml"));
  EXPECT_EQ(metainfo.ExitCode, 0) << metainfo.Out;
}

TEST(Package, TheToolsRunFromTheUnpackedRoot) {
  EXPECT_EQ(Shell(Q(kTorva) + " --version").Out, "torva 3.0\n");

  const ShellRun list = Shell(Q(kTorva) + " list " + Q(kRoot / "usr/share/torva/TORVA.MEC"));
  EXPECT_EQ(list.ExitCode, 0) << list.Out;
  EXPECT_EQ(std::count(list.Out.begin(), list.Out.end(), '\n'), 14) << list.Out;
  const std::string first = list.Out.substr(0, list.Out.find("  "));

  TempFolder scratch;
  const ShellRun sheet = Shell(Q(kTorva) + " sheet " + Q(kRoot / "usr/share/torva/TORVA.MEC") + " " +
                               ShellQuoted(first) + " -o " + Q(scratch / "x.pdf"));
  EXPECT_EQ(sheet.ExitCode, 0) << sheet.Out;
  EXPECT_EQ(ReadText(scratch / "x.pdf").substr(0, 5), "%PDF-");

  // The module is the installed one: without it beside the root's tool, the sheet cannot be drawn.
  fs::copy(kRoot, scratch / "bare", fs::copy_options::recursive);
  fs::remove(scratch / "bare/usr/lib/torva/torva-graphic-devices.so");
  const ShellRun bare = Shell(Q(scratch / "bare/usr/bin/torva") + " sheet " + Q(kRoot / "usr/share/torva/TORVA.MEC") +
                              " " + ShellQuoted(first) + " -o " + Q(scratch / "y.pdf"));
  EXPECT_NE(bare.ExitCode, 0) << bare.Out;
  EXPECT_FALSE(fs::exists(scratch / "y.pdf"));

  EXPECT_EQ(Shell(Q(kRoot / "usr/bin/torvafix")).ExitCode, 0);
}

// What man shows of a page, as plain text, with the warnings groff gives on standard error.
ShellRun ManPage(const std::string& page) {
  return Shell("MANWIDTH=200 man --warnings -l " + Q(kRoot / "usr/share/man" / page) + " 2>&1 | col -b");
}

// The options a command's --help lists: every -x and --word at the start of an option line.
std::set<std::string> OptionsInHelp(const std::string& help) {
  std::set<std::string> options;
  const std::regex line(R"(^  (-[^ ]+))");
  std::istringstream lines(help);
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (!std::regex_search(text, match, line)) continue;
    std::istringstream names(match[1].str());
    for (std::string name; std::getline(names, name, ',');) options.insert(name);
  }
  return options;
}

TEST(Package, ManPagesRenderAndSayWhatTheHelpSays) {
  for (const char* page : {"man1/torva.1.gz", "man1/torvafix.1.gz", "man6/forgebay.6.gz"}) {
    const ShellRun shown = ManPage(page);
    EXPECT_EQ(shown.ExitCode, 0) << page;
    EXPECT_EQ(shown.Out.find("warning"), std::string::npos) << page << ":\n" << shown.Out;
  }

  const std::string torva = ManPage("man1/torva.1.gz").Out;
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "EXIT STATUS", "EXAMPLES", "SEE ALSO"})
    EXPECT_NE(torva.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
  for (const char* command : {"list", "show", "sort", "delete", "copy", "sheet", "check", "export", "import"}) {
    const std::string help = Shell(Q(kTorva) + " " + command + " --help").Out;
    const std::size_t at = torva.find("\n   " + std::string(command) + "\n");
    ASSERT_NE(at, std::string::npos) << "no section for " << command;
    // Up to the next command's heading, the only lines indented by three; blanks collapsed, as
    // man fills its lines.
    std::string section = torva.substr(at + 1);
    std::smatch next;
    if (std::regex_search(section, next, std::regex("\n   [a-z]"))) section.resize(static_cast<std::size_t>(next.position(0)));
    section = std::regex_replace(section, std::regex("\\s+"), " ");
    for (const std::string& option : OptionsInHelp(help))
      EXPECT_NE(section.find(option), std::string::npos) << command << " " << option;
    // The exit codes its help gives stand in its section too.
    if (help.find("Exit codes:") != std::string::npos) {
      EXPECT_NE(section.find("Exit codes:"), std::string::npos) << command;
    }
  }
  for (const std::string& option : OptionsInHelp(Shell(Q(kTorva) + " --help").Out))
    EXPECT_NE(torva.find(option), std::string::npos) << option;

  const std::string usage = Shell(Q(kRoot / "usr/bin/torvafix")).Out;
  EXPECT_NE(ManPage("man1/torvafix.1.gz").Out.find("TORVAFIX filename.mec"), std::string::npos);
  EXPECT_NE(usage.find("TORVAFIX filename.mec"), std::string::npos) << usage;

  const std::string forgebay = ManPage("man6/forgebay.6.gz").Out;
  for (const char* part : {"$XDG_DATA_HOME/torva/TORVA.MEC", "$XDG_CONFIG_HOME/torva/TORVA.CFG", "FILE.MEC", "TORVA_COM1"})
    EXPECT_NE(forgebay.find(part), std::string::npos) << part;
}

// The completions bash offers for a command line, the last word being completed.
std::string Completions(const fs::path& folder, const std::vector<std::string>& words) {
  std::string array;
  for (const std::string& word : words) array += " " + ShellQuoted(word);
  const std::string script =
      "cd " + Q(folder) + " && PATH=" + Q(kRoot / "usr/bin") + ":$PATH bash -c " +
      ShellQuoted("source " + Q(kRoot / "usr/share/bash-completion/completions/torva") +
                  " && COMP_WORDS=(" + array + ") && COMP_CWORD=$((${#COMP_WORDS[@]}-1)) && _torva &&"
                  " printf '%s\\n' \"${COMPREPLY[@]}\" | sort");
  return Shell(script).Out;
}

TEST(Package, BashCompletionCompletesCommandsOptionsFilesAndDesignNames) {
  TempFolder folder;
  fs::copy_file(kRoot / "usr/share/torva/TORVA.MEC", folder / "TORVA.MEC");
  WriteBytes(folder / "designs.json", {'[', ']'});
  WriteBytes(folder / "notes.txt", {});
  EXPECT_EQ(Completions(folder.path(), {"torva", "s"}), "sheet\nshow\nsort\n");
  EXPECT_EQ(Completions(folder.path(), {"torva", "--v"}), "--version\n");
  EXPECT_EQ(Completions(folder.path(), {"torva", "sheet", "--p"}), "--page\n--placement\n");
  EXPECT_EQ(Completions(folder.path(), {"torva", "list", ""}), "TORVA.MEC\n");
  EXPECT_EQ(Completions(folder.path(), {"torva", "import", ""}), "designs.json\n");
  EXPECT_EQ(Completions(folder.path(), {"torva", "show", "TORVA.MEC", "Gla"}),
            "Glacier\\ Tortoise\\ GT-C\nGlasswing\\ GW-7\n");
  // An option's value is no positional: the name still follows the file.
  EXPECT_EQ(Completions(folder.path(), {"torva", "sheet", "-o", "x.pdf", "TORVA.MEC", "Tinder"}),
            "Tinder\\ Wren\\ TW-1\n");
  EXPECT_EQ(Completions(folder.path(), {"torva", "copy", "TORVA.MEC", "Tinder Wren TW-1", ""}), "TORVA.MEC\n");
}

TEST(Package, ForgebayFromTheMenuSeedsTheDataFolderFromTheInstalledSamples) {
  TempFolder scratch;
  const fs::path home = scratch / "home";
  fs::create_directories(home);
  // Started as the menu starts it: in the home folder, no file; it is ended after it started.
  const ShellRun run = Shell("cd " + Q(home) + " && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + Q(home) +
                             " XDG_CACHE_HOME=" + Q(scratch / "cache") + " XDG_RUNTIME_DIR=" + Q(scratch.path()) +
                             " QT_QPA_PLATFORM=offscreen timeout -s TERM 3 " + Q(kRoot / "usr/bin/forgebay"));
  EXPECT_EQ(ReadText(home / ".local/share/torva/TORVA.MEC"), ReadText(kRoot / "usr/share/torva/TORVA.MEC")) << run.Out;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(home)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".config", ".local"}));
}

}  // namespace
}  // namespace torva::testing
