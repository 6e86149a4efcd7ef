#include "shell/program_colors.h"

#include "shell/settings.h"

namespace torva {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

}  // namespace

// White or red on black, white on blue for what the user types or picks from.
std::optional<ControlColors> ProgramColors(ColorTarget target, int id) {
  switch (target) {
    case ColorTarget::Edit:
    case ColorTarget::List:
    case ColorTarget::MessageBox:
      return ControlColors{kWhite, kBlue};
    case ColorTarget::Static:
      return ControlColors{id >= 200 ? kRed : kWhite, kBlack};
    default:
      return ControlColors{kWhite, kBlack};
  }
}

std::optional<ControlColors> ColorsBySetting(const Settings& settings, ColorTarget target, int id) {
  if (settings.ColorScheme() != 0) return std::nullopt;
  return ProgramColors(target, id);
}

}  // namespace torva
