#pragma once
// One open mech file seen as a run of fixed-size records: reading them in order with the position
// of each, writing one back in place, appending one at the end, and flushing what was written to
// the disk. It knows nothing of what a record holds (mech_record.h) or of what an operation tells
// the user (mech_file_operations.h).

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "os/page_matched_buffer.h"

namespace torva {

class RecordFile {
 public:
  enum class Mode {
    Read,       // an existing regular file, read only
    ReadWrite,  // an existing regular file that may be written (fails on a read-only file)
    Create,     // as ReadWrite, but a missing file (only that) is created
  };
  enum class Lock {
    None,       // readers: a file is only ever replaced whole, so they need none
    Exclusive,  // writers: held until the file is closed (file_lock.h)
  };

  // Fails on a missing file (except for Create), on a directory or other non-regular file, where
  // the permissions forbid the mode (FileError::ReadOnly for a file without a write bit, even for
  // root), and with FileError::Busy when the lock cannot be had. Create makes a missing file where
  // a dangling symbolic link points; a file it made is removed again when it is closed without a
  // record written into it.
  static std::unique_ptr<RecordFile> Open(const std::filesystem::path& path, Mode mode,
                                          std::size_t recordSize, std::error_code& error,
                                          Lock lock = Lock::None);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The next whole record, valid until the next call; empty at the end of the whole records or
  // after a read error (see ReadError).
  std::span<const std::uint8_t> Next();
  // File offset of the record Next returned last.
  std::uint64_t LastPosition() const { return lastPosition_; }
  std::error_code ReadError() const { return readError_; }
  // The open file, for copying runs of its records elsewhere without reading them here (reading
  // by position leaves Next's place in the file as it is).
  int Descriptor() const { return fd_; }

  // Nothing when the size cannot be had; a writer then writes nothing.
  std::optional<std::uint64_t> Size() const;
  // Bytes behind the last whole record: a damaged tail that no reader takes for a design.
  std::optional<std::uint64_t> TrailingBytes() const;

  std::error_code WriteAt(std::uint64_t position, std::span<const std::uint8_t> record);
  // Writes at the end of the file whatever its size (O_APPEND) and flushes it (see Flush); a write
  // or flush that fails is cut off again, and a file this open made is removed again.
  std::error_code Append(std::span<const std::uint8_t> record);
  // Puts what was written on the disk, and the file's name in its folder when this open made it.
  std::error_code Flush();

 private:
  RecordFile(int fd, std::size_t recordSize, std::filesystem::path path, bool created);

  int fd_;
  std::size_t recordSize_;
  std::filesystem::path path_;
  bool created_;
  bool holdsRecord_ = false;  // a record was written (and not cut off again)
  os::PageMatchedBuffer storage_;
  // The bytes read stand in storage_ from storage_.At(bufferPosition_) on.
  std::size_t begin_ = 0;  // first unread byte, counted from there
  std::size_t end_ = 0;    // one past the last valid byte
  std::uint64_t bufferPosition_ = 0;  // file offset of the first byte there
  std::uint64_t lastPosition_ = 0;
  bool atEnd_ = false;
  std::error_code readError_;
};

// The file a dangling symbolic link points to (followed through further links); path itself when
// it is no dangling link.
std::filesystem::path FollowDanglingLink(const std::filesystem::path& path);
// Nothing when path (of status st) may be written; FileError::ReadOnly when it has no write bit
// (root included: the owner protected it) or the system refuses the permission; else the reason.
std::error_code WritePermission(const std::filesystem::path& path, const struct stat& st);

// Flushes a file's folder, so that a file just created or renamed in it is there after a crash.
std::error_code FlushFolderOf(const std::filesystem::path& file);
// The same for a folder named itself, as a batch that wrote many files there does once at its end.
std::error_code FlushFolder(const std::filesystem::path& folder);

}  // namespace torva
