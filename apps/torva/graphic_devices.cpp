#include "graphic_devices.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "os/process_info.h"

namespace torva::cli {
namespace {

namespace fs = std::filesystem;

// Beside the tool (a build tree, a folder of its own), else where an installed tool keeps it.
fs::path ModulePath() {
  std::error_code error;
  const fs::path self = os::ExecutablePath(error);
  const fs::path folder = error ? fs::path(".") : self.parent_path();
  const fs::path beside = folder / kGraphicModuleName;
  const fs::path installed = folder / ".." / "lib" / "torva" / kGraphicModuleName;
  return fs::exists(beside, error) || !fs::exists(installed, error) ? beside : installed;
}

struct LoadedModule {
  MakeGraphicDeviceFunction Make = nullptr;
  std::string Error;
};

// Opened once and kept to the end of the process: the Qt application it starts lives that long.
const LoadedModule& Module() {
  static const LoadedModule module = [] {
    LoadedModule loaded;
#if TORVA_HAVE_GRAPHIC_MODULE
    const fs::path path = ModulePath();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      // The loader's words name the file and what is wrong with it.
      loaded.Error = "PDF, PNG and SVG sheets need torva's graphic module: " + (why ? std::string(why) : path.string());
      return loaded;
    }
    loaded.Make = reinterpret_cast<MakeGraphicDeviceFunction>(dlsym(handle, kGraphicDeviceEntry));
    if (loaded.Make == nullptr) loaded.Error = path.string() + " is not the graphic module of this torva.";
#else
    (void)ModulePath;
    loaded.Error = "this build of torva writes text sheets only.";
#endif
    return loaded;
  }();
  return module;
}

}  // namespace

std::unique_ptr<FileDrawDevice> OpenGraphicDevice(GraphicFormat format, const std::string& path,
                                                  const ExportPage& page, std::string& error) {
  const LoadedModule& module = Module();
  if (module.Make == nullptr) {
    error = module.Error;
    return nullptr;
  }
  std::unique_ptr<FileDrawDevice> device(
      module.Make(static_cast<int>(format), path.c_str(), static_cast<int>(page.Paper), page.Dpi));
  if (!device) error = "Not enough memory to draw the sheet.";
  return device;
}

}  // namespace torva::cli
