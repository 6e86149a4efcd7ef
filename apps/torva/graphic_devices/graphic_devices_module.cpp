// The graphic back end of `torva sheet`, built as a module that the tool opens on demand: the Qt
// devices of the platform layer behind the one entry the tool looks up.

#include <new>

#include "graphic_device_module.h"
#include "platform/qt/draw_file_devices.h"

extern "C" __attribute__((visibility("default"))) torva::FileDrawDevice* torva_make_graphic_device_v1(
    int format, const char* path, int paper, int dpi) {
  using torva::cli::GraphicFormat;
  const torva::PaperSize size = paper == static_cast<int>(torva::PaperSize::Letter) ? torva::PaperSize::Letter
                                                                                   : torva::PaperSize::A4;
  const torva::ExportPage page{size, dpi};
  try {
    switch (static_cast<GraphicFormat>(format)) {
      case GraphicFormat::Pdf: return torva::MakePdfDevice(path, page).release();
      case GraphicFormat::Png: return torva::MakePngDevice(path, page).release();
      case GraphicFormat::Svg: return torva::MakeSvgDevice(path, page).release();
    }
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

// The entry keeps the type the tool calls it through.
[[maybe_unused]] static constexpr torva::cli::MakeGraphicDeviceFunction kEntryType = &torva_make_graphic_device_v1;
