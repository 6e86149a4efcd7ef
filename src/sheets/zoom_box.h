#pragma once
// The zoom box ("ZoomBox") of the print preview: the zoom as "%f" in a field of eight characters;
// OK reads it back as a decimal number and takes it when it is above 0 (letters, 0 or less: a
// message says so and the box stays, the old zoom kept), Cancel keeps the old zoom. What the
// preview does with the zoom is the preview's.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/window.h"

namespace torva {

class Desktop;

const DialogTemplate& ZoomBoxTemplate();

// The leading decimal number of at most the first eight characters, as the box reads it; 0 when
// the text does not begin with one.
float ReadZoom(std::string_view text);

class ZoomBox : public Window {
 public:
  using ColorRule = std::function<std::optional<ControlColors>(ColorTarget target, int id)>;

  // Edits `zoom` in place; `colors` is the program's colour rule of the moment (none: the system's).
  // The desktop shows the refusal of a zoom that is not above 0.
  ZoomBox(Desktop& desktop, float& zoom, ColorRule colors = {});

  void OnOpen() override;
  void OnCommand(int id) override;
  std::optional<ControlColors> ColorsFor(ColorTarget target, int id) const override;

 private:
  Desktop& desktop_;
  float& zoom_;
  ColorRule colors_;
};

inline constexpr int kZoomField = 103;
inline constexpr int kZoomOk = 101;
inline constexpr int kZoomCancel = 102;

inline constexpr const char* kZoomRefusedText = "The zoom must be a number above 0.";

}  // namespace torva
