// Which shared libraries `torva` brings into memory: plain commands run without Qt, which is loaded
// only when a PDF, PNG or SVG sheet is written. The dynamic loader's own account (LD_DEBUG) of one
// run is read, so a library opened on demand is seen as well as one the program is linked with.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/mech_files.h"
#include "../support/run_tool.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::ShellQuoted;
using testing::TempFolder;

// The libraries the loader opened during one run of torva with these arguments.
std::vector<std::string> LoadedLibraries(const TempFolder& folder, const std::vector<std::string>& args) {
  const fs::path log = folder / "loader";
  std::string command = "LD_DEBUG=files LD_DEBUG_OUTPUT=" + ShellQuoted(log.string()) + " " +
                        ShellQuoted(std::string(TORVA_BINARY_DIR) + "/apps/torva/torva");
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " >/dev/null 2>&1 </dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::vector<std::string> libraries;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
    const std::string text = testing::ReadText(entry.path());
    for (std::size_t at = text.find("file="); at != std::string::npos; at = text.find("file=", at + 1)) {
      const std::size_t end = text.find_first_of(" \t\n;", at);
      libraries.push_back(text.substr(at + 5, end - at - 5));
    }
    fs::remove(entry.path());
  }
  return libraries;
}

bool AnyQt(const std::vector<std::string>& libraries) {
  for (const std::string& library : libraries)
    if (library.find("libQt") != std::string::npos) return true;
  return false;
}

TEST(TorvaLibraries, PlainCommandsLoadNoQtAndGraphicSheetsDo) {
  TempFolder folder;
  const fs::path file = folder / "DESIGNS.MEC";
  testing::WriteBytes(file, testing::FileOf(std::vector<MECH_INFO_STRUCT_3>{testing::PlainRecord("Zing", 80)}));
  const std::string mech = file.string(), text = (folder / "zing.txt").string();
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"list", mech}, {"list", "--json", mech}, {"show", mech, "Zing"}, {"sort", mech, "--keys", "1"},
           {"sheet", mech, "Zing", "-o", text}}) {
    const auto libraries = LoadedLibraries(folder, args);
    EXPECT_FALSE(libraries.empty()) << "the loader said nothing for " << args[0];
    EXPECT_FALSE(AnyQt(libraries)) << args[0] << " loaded Qt";
  }
  // The same account does see Qt when a PDF is drawn, so its silence above means something.
  EXPECT_TRUE(AnyQt(LoadedLibraries(folder, {"sheet", mech, "Zing", "-o", (folder / "zing.pdf").string()})));
  EXPECT_TRUE(fs::exists(folder / "zing.pdf"));
}

}  // namespace
}  // namespace torva
