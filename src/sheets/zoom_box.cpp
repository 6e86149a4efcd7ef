#include "sheets/zoom_box.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/desktop.h"

namespace torva {

const DialogTemplate& ZoomBoxTemplate() {
  static const DialogTemplate t{
      .Name = "ZoomBox",
      // The caption players have always seen over this box: it asks them to specify a zoom.
      .Caption = "Zoom Specification",
      .Width = 180,
      .Height = 92,
      .CancelId = kZoomCancel,
      .Controls = {
          {kNoControl, ControlKind::Label,
           "Please enter the amount of zoom you wish on the window.  1.0 will try to fit all the data into "
           "the window.  Larger numbers make larger fonts.",
           {10, 8, 160, 40}, ControlFlags::WordWrap},
          {kZoomField, ControlKind::Edit, "", {60, 52, 60, 12}, ControlFlags::None, 8},
          {kZoomOk, ControlKind::Button, "&OK", {30, 72, 50, 14}, ControlFlags::Default},
          {kZoomCancel, ControlKind::Button, "&Cancel", {100, 72, 50, 14}},
      }};
  return t;
}

float ReadZoom(std::string_view text) {
  text = text.substr(0, 8);
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at < text.size() && text[at] == '+') ++at;  // from_chars takes a minus sign only
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0.0f;
}

ZoomBox::ZoomBox(Desktop& desktop, float& zoom, ColorRule colors)
    : Window(ZoomBoxTemplate()), desktop_(desktop), zoom_(zoom), colors_(std::move(colors)) {}

void ZoomBox::OnOpen() {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(zoom_));
  SetText(kZoomField, text);
  SetFocus(kZoomField);
}

void ZoomBox::OnCommand(int id) {
  if (id == kZoomOk) {
    // A zoom of 0 or less would ask for a font of no size and show a blank page without a word.
    const float zoom = ReadZoom(Text(kZoomField));
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) {
      desktop_.ShowMessageBox({Id(), kZoomRefusedText, "", MessageIcon::Error, MessageButtons::Ok});
      SetFocus(kZoomField);
      return;
    }
    zoom_ = zoom;
    EndDialog(1);
  } else if (id == kZoomCancel) {
    EndDialog(0);
  }
}

std::optional<ControlColors> ZoomBox::ColorsFor(ColorTarget target, int id) const {
  return colors_ ? colors_(target, id) : std::nullopt;
}

}  // namespace torva
