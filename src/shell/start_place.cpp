#include "shell/start_place.h"

#include <unistd.h>

#include "files/mech_file_operations.h"
#include "platform/user_folders.h"

namespace torva {
namespace {

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

// The user's config folder, made; the fallback when it cannot be.
std::filesystem::path UsableConfigFolder(const std::filesystem::path& fallback) {
  const std::filesystem::path config = UserConfigFolder();
  std::error_code error;
  return MakeUserFolder(config, error) ? config : fallback;
}

}  // namespace

bool SeedFile(const std::filesystem::path& samples, const std::filesystem::path& target) {
  std::error_code error;
  if (samples.empty() || std::filesystem::exists(target, error)) return false;
  std::filesystem::path copy = target;
  copy += "." + std::to_string(::getpid()) + ".seed";
  std::filesystem::copy_file(samples, copy, std::filesystem::copy_options::overwrite_existing, error);
  // A hard link fails when the target exists, so a file made meanwhile is never replaced.
  if (!error) std::filesystem::create_hard_link(copy, target, error);
  std::error_code ignored;
  std::filesystem::remove(copy, ignored);
  return !error;
}

StartPlace ChooseStartPlace(const std::vector<std::string>& arguments,
                            const std::filesystem::path& startFolder,
                            const std::filesystem::path& samples) {
  const bool fileNamed = !arguments.empty() && !arguments.front().empty();
  std::error_code error;
  const bool mechFileHere = std::filesystem::exists(startFolder / kDefaultMechFile, error);
  const bool startedAtHome = SameFolder(startFolder, HomeFolder());

  if (fileNamed || mechFileHere) {
    // As ever, except that the settings file is not put into the home folder itself.
    return {startFolder, startedAtHome ? UsableConfigFolder(startFolder) : startFolder};
  }

  const std::filesystem::path data = UserDataFolder();
  if (!MakeUserFolder(data, error)) return {startFolder, UsableConfigFolder(startFolder)};
  SeedFile(samples, data / kDefaultMechFile);
  return {data, UsableConfigFolder(data)};
}

}  // namespace torva
