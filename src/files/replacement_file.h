#pragma once
// Replaces a file without ever leaving neither the old nor the new content: the new content goes to
// a temporary file in the target's own folder (so the rename never crosses drives), is flushed to
// disk, and is renamed over the target. Dropping an uncommitted replacement removes the temporary
// file and leaves the target as it was. What the content is, and what the user is told, is the
// caller's business. Many files into one folder go through a ReplacementBatch.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace torva {
namespace os {
class BackgroundSync;
}

class ReplacementBatch;
class SignalCleanup;

class ReplacementFile {
 public:
  // The temporary file for a replacement of target, or nothing with the reason in error: besides
  // the system's, FileError::ReadOnly for a target without write permission (also for root),
  // FileError::HardLinked for one with other names and FileError::AttributesNotKept for one whose
  // access list or extended attributes the new file cannot be given. Temporary files that an ended
  // process left beside the target are removed on the way.
  static std::unique_ptr<ReplacementFile> Create(const std::filesystem::path& target,
                                                 std::error_code& error);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Buffered; a failure is kept and reported by Commit.
  void Write(const void* bytes, std::size_t size);
  // Writes over bytes written before, `position` bytes into the new content; a failure is kept
  // and reported by Commit.
  void WriteAt(std::uint64_t position, const void* bytes, std::size_t size);
  // Reads back bytes written before; false when they cannot be read.
  bool ReadAt(std::uint64_t position, void* bytes, std::size_t size);
  // Appends size bytes of the open file `source` from position on, copied inside the kernel where
  // the file system can (a long run of records never passes through this process), else in large
  // pieces. A failure, or a source that ends early, is kept and reported by Commit.
  void CopyFrom(int source, std::uint64_t position, std::uint64_t size);
  // Flushes, syncs and puts the file in the target's place, then flushes the folder. On failure the
  // target is untouched and the temporary file is gone, except for FileError::NotFlushed: the new
  // file is in place, but its folder could not be flushed, so the change may not survive a crash.
  // In a batch the written file is handed to the batch, which syncs many at once and puts them in
  // place at the latest in its Finish.
  std::error_code Commit();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }

  // The old content of a file that a batch replaced, under the hidden temporary name that the new
  // content had; removed when dropped, unless the batch hands it to its next replacement.
  struct Spare {
    std::filesystem::path Path;  // empty: no spare
    int Fd = -1;
    std::unique_ptr<SignalCleanup> Cleanup;
    Spare();
    Spare(Spare&& other) noexcept;
    Spare& operator=(Spare&& other) noexcept;
    ~Spare();
  };

 private:
  friend class ReplacementBatch;
  ReplacementFile(std::filesystem::path target, std::filesystem::path temporary, int fd,
                  std::unique_ptr<SignalCleanup> cleanup);
  static std::unique_ptr<ReplacementFile> Make(const std::filesystem::path& target, ReplacementBatch* batch,
                                               std::error_code& error);
  std::error_code Flush();
  std::error_code WriteOut(const unsigned char* bytes, std::size_t size);
  std::error_code CopyOut(int source, std::uint64_t position, std::uint64_t size);
  void StartWriteBehind();  // has what is written put on the disk, a large stretch at a time
  std::error_code FinishWriteBehind();  // before the descriptor is synced, handed on or closed
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_;
  ReplacementBatch* batch_ = nullptr;  // flushes the folder, and keeps spares
  bool targetExists_ = false;          // swapped with the target in a batch, not renamed over it
  bool overSpare_ = false;             // written over a spare: cut to what was written
  std::uint64_t written_ = 0;
  std::uint64_t writtenBehind_ = 0;  // written_ when the disk was last asked to take what was written
  std::unique_ptr<os::BackgroundSync> writeBehind_;  // made once a large stretch is written
  std::error_code error_;
  std::vector<unsigned char> buffer_;
  std::unique_ptr<SignalCleanup> cleanup_;  // removes the temporary file if a signal stops us
};

}  // namespace torva
