#pragma once
// The user settings of the whole run and their file TORVA.CFG: a 1024-byte block that is the
// file's exact image, read once at start (Fill) and written back at the end (Store) when
// "Save Settings on Exit" is on. The settings dialog and the menu check mark belong to the windows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "files/mech_list.h"

namespace torva {

inline constexpr std::size_t kSettingsFileSize = 1024;
inline constexpr const char* kSettingsFileName = "TORVA.CFG";
inline constexpr std::uint8_t kSettingsVersion = 1;
inline constexpr int kSmallestWindowSize = 5;
inline constexpr int kLargestWindowSize = 16;
inline constexpr std::uint8_t kDefaultWindowSize = 8;

// Whether a file's bytes read as a settings file: exactly the block's size, binary (it holds a NUL,
// which no text does). For programs that must not write over one.
bool ReadsAsSettingsFile(const std::filesystem::path& path);

class Settings {
 public:
  using Block = std::array<std::uint8_t, kSettingsFileSize>;

  // Byte offsets in the block; bytes from kReservedStart on are carried unchanged.
  enum Offset : std::size_t {
    kHeatSinkPlacement = 0,
    kColorScheme = 1,
    kVersion = 2,
    kSortKey1 = 3,
    kEditWindowSize = 6,
    kEquipmentWindowSize = 7,
    kReservedStart = 8,
  };

  Settings() { SetDefaults(); }

  // 0 automatic placement, anything else manual (the designer places them).
  std::uint8_t HeatSinkPlacement() const { return block_[kHeatSinkPlacement]; }
  void SetHeatSinkPlacement(std::uint8_t v) { block_[kHeatSinkPlacement] = v; }
  // 0 the program's own colours, anything else the system colours.
  std::uint8_t ColorScheme() const { return block_[kColorScheme]; }
  void SetColorScheme(std::uint8_t v) { block_[kColorScheme] = v; }
  std::uint8_t EditWindowSize() const { return block_[kEditWindowSize]; }
  void SetEditWindowSize(std::uint8_t v) { block_[kEditWindowSize] = v; }
  std::uint8_t EquipmentWindowSize() const { return block_[kEquipmentWindowSize]; }
  void SetEquipmentWindowSize(std::uint8_t v) { block_[kEquipmentWindowSize] = v; }
  // The keys stored for the chooser (the current ones of a run may differ, see Fill).
  SortKeys StoredSortKeys() const;
  // "Make changes permanent" of the sort-fields dialog.
  void StoreSortKeys(const SortKeys& keys);

  const Block& Bytes() const { return block_; }
  const std::filesystem::path& Path() const { return path_; }

  bool SaveSettingsOnExit() const { return saveOnExit_ != 0; }
  // The menu item "Save Settings on Exit": flips the flag and gives the new state of its check mark.
  bool ToggleSaveOnExit();

  // Reads the settings file in folder (the working directory at start) as the program does before
  // its entry runs: a missing file gives the defaults, a short one is deleted and gives the
  // defaults, a foreign version resets the sort keys, out-of-range keys and sizes are mended.
  // Gives the sort keys the run starts with. A tool that only wants to read them keeps a short
  // file where it is.
  enum class ShortFile { Delete, Keep };
  SortKeys Fill(const std::filesystem::path& folder, ShortFile shortFile = ShortFile::Delete);

  // Writes the block to the file when save-on-exit is on; on failure the old file is left as it
  // was and the reason comes back as a message for the user.
  std::optional<std::string> Store() const;

 private:
  void SetDefaults();

  Block block_{};
  std::filesystem::path path_ = kSettingsFileName;
  std::int16_t saveOnExit_ = 1;
};

}  // namespace torva
