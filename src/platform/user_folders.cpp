/*
 * Derives the user's folders from environment variables and creates one on request. An unusable
 * variable becomes an empty path, which is passed up through the callers until MakeUserFolder
 * reports it as an error. Nothing is cached, so each call reads the environment again.
 */
#include "platform/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace torva {
namespace {

std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path = value;
  return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path TorvaFolderUnder(const char* variable, const char* homeRelative) {
  std::filesystem::path base = AbsoluteFromEnvironment(variable);
  if (base.empty()) {
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    base = home / homeRelative;
  }
  return base / "torva";
}

}  // namespace

std::filesystem::path HomeFolder() { return AbsoluteFromEnvironment("HOME"); }

std::filesystem::path UserDataFolder() { return TorvaFolderUnder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserConfigFolder() { return TorvaFolderUnder("XDG_CONFIG_HOME", ".config"); }

bool MakeUserFolder(const std::filesystem::path& folder, std::error_code& error) {
  error.clear();
  if (folder.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  if (std::filesystem::is_directory(folder, error)) return true;
  // Parents first, each new one made private: mkdir's mode, not a later chmod, so no other user
  // ever sees it open.
  std::filesystem::path made;
  // For "/a/b" this tries "/", "/a" and "/a/b" in turn; folders already there give EEXIST and keep
  // their mode.
  for (const auto& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return false;
    }
  }
  // A plain file also gives EEXIST, so only this check settles whether the path is really a
  // folder.
  return std::filesystem::is_directory(folder, error);
}

}  // namespace torva
