#pragma once
// One open mech file seen as a run of fixed-size records: reading them in order with the position
// of each, writing one back in place, appending one at the end. It knows nothing of what a record
// holds (mech_record.h) or of what an operation tells the user (mech_file_operations.h).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

namespace torva {

class RecordFile {
 public:
  enum class Mode {
    Read,       // an existing regular file, read only
    ReadWrite,  // an existing regular file that may be written (fails on a read-only file)
    Append,     // read and write, created when missing
  };

  // Fails on a missing file (except for Append), on a directory or other non-regular file, and
  // where the permissions forbid the mode.
  static std::unique_ptr<RecordFile> Open(const std::filesystem::path& path, Mode mode,
                                          std::size_t recordSize, std::error_code& error);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The next whole record, valid until the next call; empty at the end of the whole records or
  // after a read error (see ReadError).
  std::span<const std::uint8_t> Next();
  // File offset of the record Next returned last.
  std::uint64_t LastPosition() const { return lastPosition_; }
  std::error_code ReadError() const { return readError_; }

  std::uint64_t Size() const;
  // Bytes behind the last whole record: a damaged tail that no reader takes for a design.
  std::uint64_t TrailingBytes() const { return Size() % recordSize_; }

  std::error_code WriteAt(std::uint64_t position, std::span<const std::uint8_t> record);
  // Writes at the current end of the file; a failed write is cut off again.
  std::error_code Append(std::span<const std::uint8_t> record);

 private:
  RecordFile(int fd, std::size_t recordSize);

  int fd_;
  std::size_t recordSize_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;  // first unread byte in buffer_
  std::size_t end_ = 0;    // one past the last valid byte in buffer_
  std::uint64_t bufferPosition_ = 0;  // file offset of buffer_[0]
  std::uint64_t lastPosition_ = 0;
  bool atEnd_ = false;
  std::error_code readError_;
};

}  // namespace torva
