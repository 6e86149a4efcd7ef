/*
 * Decides whether an existing target may be replaced; the first test that matches gives the
 * reason.
 */
#include "output_refusal.h"

#include "files/mech_file_kind.h"
#include "shell/settings.h"

namespace torva::cli {

std::optional<std::string> OutputRefusal(const std::filesystem::path& target, const std::filesystem::path& source) {
  std::error_code error;
  if (!std::filesystem::exists(target, error)) return std::nullopt;
  // Compares the files, not the path spellings, so a link to the source is caught too.
  if (std::filesystem::equivalent(target, source, error)) return "it is the mech file the design is read from";
  if (ReadsAsMechFile(target)) return "it is a mech file";
  if (ReadsAsSettingsFile(target)) return "it is a settings file";
  return std::nullopt;
}

}  // namespace torva::cli
