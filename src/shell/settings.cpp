/*
 * Holds the settings as one byte block that mirrors the file, so loading and saving copy it whole
 * and the accessors index into it. Fill sets the target path, loads and repairs the block, and
 * returns the sort keys for the run. Store later writes the block to that path, so Fill has to run
 * first; otherwise the bare file name is resolved against the working directory. The save-on-exit
 * flag lives outside the block, so it isn't kept between runs and Fill turns it on again.
 */
#include "shell/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "files/file_errors.h"
#include "files/replacement_file.h"

namespace torva {
namespace {

// Laid out in the order of Settings::Offset: placement 0, colours 0, the version, sort keys 1, 0,
// 0, then both window sizes 8. Moving an offset means reordering these values too.
constexpr std::array<std::uint8_t, Settings::kReservedStart> kDefaultBytes{0, 0, kSettingsVersion, 1,
                                                                           0, 0, 8,                8};

bool WindowSizeInRange(std::uint8_t size) {
  return size >= kSmallestWindowSize && size <= kLargestWindowSize;
}

// Reads up to the block's size in one go; the count read, or -1 on a read error.
long ReadBlock(int fd, Settings::Block& block) {
  // A single read may deliver fewer bytes than asked, so the loop goes on until the block is full
  // or the file ends. A count below the block's size therefore means a short file; bytes beyond
  // the block are not read.
  std::size_t done = 0;
  while (done < block.size()) {
    const ssize_t n = ::read(fd, block.data() + done, block.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

// The last resort when the folder takes no new file but the settings file itself is writable.
std::error_code WriteInPlace(const std::filesystem::path& path, const Settings::Block& block) {
  // Without O_CREAT a file that has vanished meanwhile gives an error instead of a new file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code result;
  std::size_t done = 0;
  while (done < block.size() && !result) {
    const ssize_t n = ::pwrite(fd, block.data() + done, block.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes counts as an I/O error; otherwise the loop could spin forever.
    if (n <= 0) result = n < 0 ? std::error_code(errno, std::generic_category())
                               : std::make_error_code(std::errc::io_error);
    else done += static_cast<std::size_t>(n);
  }
  // Cuts the tail of a longer old file, since ReadsAsSettingsFile accepts just the exact size.
  if (!result && ::ftruncate(fd, static_cast<off_t>(block.size())) != 0)
    result = {errno, std::generic_category()};
  if (!result && ::fsync(fd) != 0) result = {errno, std::generic_category()};
  ::close(fd);
  return result;
}

}  // namespace

void Settings::SetDefaults() {
  block_.fill(0);
  std::copy(kDefaultBytes.begin(), kDefaultBytes.end(), block_.begin());
}

SortKeys Settings::StoredSortKeys() const {
  SortKeys keys{};
  // The cast restores the sign that marks a descending key: byte 254 comes back as -2.
  for (std::size_t i = 0; i < keys.size(); ++i)
    keys[i] = static_cast<std::int8_t>(block_[kSortKey1 + i]);
  return keys;
}

void Settings::StoreSortKeys(const SortKeys& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i)
    block_[kSortKey1 + i] = static_cast<std::uint8_t>(keys[i]);
}

bool Settings::ToggleSaveOnExit() {
  saveOnExit_ = saveOnExit_ != 0 ? 0 : 1;
  return saveOnExit_ != 0;
}

SortKeys Settings::Fill(const std::filesystem::path& folder, ShortFile shortFile) {
  path_ = folder / kSettingsFileName;
  saveOnExit_ = 1;
  // With the defaults in place first, each early return below leaves a complete block.
  SetDefaults();

  // O_NONBLOCK keeps a FIFO under this name from blocking the open before the file type is
  // checked.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return StoredSortKeys();
  struct stat st{};
  // A folder or device under the settings name is neither read nor deleted.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return StoredSortKeys();
  }
  Block read{};
  const long count = ReadBlock(fd, read);
  ::close(fd);
  // A read error says nothing about the file's length, so the file is not deleted here.
  if (count < 0) return StoredSortKeys();
  if (static_cast<std::size_t>(count) < read.size()) {
    if (shortFile == ShortFile::Delete) ::unlink(path_.c_str());
    return StoredSortKeys();
  }

  block_ = read;
  // Keys of the current version are mended singly: 2, 9, -1 becomes 2, 0, -1. Under another
  // version just the keys and the version byte are replaced; the other bytes stay as read.
  if (block_[kVersion] == kSettingsVersion) {
    SortKeys keys = StoredSortKeys();
    for (std::int8_t& key : keys)
      if (key > 3 || key < -3) key = 0;
    StoreSortKeys(keys);
  } else {
    block_[kVersion] = kSettingsVersion;
    StoreSortKeys(kDefaultSortKeys);
  }
  if (!WindowSizeInRange(block_[kEditWindowSize])) block_[kEditWindowSize] = kDefaultWindowSize;
  if (!WindowSizeInRange(block_[kEquipmentWindowSize]))
    block_[kEquipmentWindowSize] = kDefaultWindowSize;
  return StoredSortKeys();
}

std::optional<std::string> Settings::Store() const {
  // An empty result also covers saving being switched off, so it doesn't prove that a file was
  // written.
  if (saveOnExit_ == 0) return std::nullopt;
  std::error_code error;
  auto replacement = ReplacementFile::Create(path_, error);
  if (replacement) {
    replacement->Write(block_.data(), block_.size());
    error = replacement->Commit();
  } else {
    // The folder takes no new file; an existing settings file may still take its new bytes.
    struct stat st{};
    // A protected one stays as it is.
    if (error != FileError::ReadOnly && ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      error = WriteInPlace(path_, block_);
  }
  if (!error) return std::nullopt;
  return "Could not save the settings to " + path_.string() + ": " + error.message() + ".";
}

bool ReadsAsSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) != kSettingsFileSize)
    return false;
  std::ifstream in(path, std::ios::binary);
  Settings::Block block{};
  if (!in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()))) return false;
  return std::find(block.begin(), block.end(), 0) != block.end();
}

}  // namespace torva
