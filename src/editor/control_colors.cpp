/*
 * Maps a control's kind and id to a text and background colour. ColorsForScheme first decides
 * whether this rule applies at all.
 */
#include "editor/control_colors.h"

namespace torva {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

}  // namespace

ControlColors ApplyControlColors(ColorTarget target, int id) {
  switch (target) {
    case ColorTarget::Edit:
    case ColorTarget::List:
    case ColorTarget::MessageBox:
      return {kWhite, kBlue};
    case ColorTarget::Static:
      // Labels carry id -1, which counts as below the value fields.
      return {id >= kFirstValueFieldId ? kRed : kWhite, kBlack};
    // These kinds leave the switch for the shared white on black below, which also serves a value
    // outside the enumeration.
    case ColorTarget::Dialog:
    case ColorTarget::Button:
    case ColorTarget::ScrollBar:
      break;
  }
  return {kWhite, kBlack};
}

std::optional<ControlColors> ColorsForScheme(int colorScheme, ColorTarget target, int id) {
  if (colorScheme != 0) return std::nullopt;
  return ApplyControlColors(target, id);
}

}  // namespace torva
