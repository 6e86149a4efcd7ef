#pragma once
// Replaces a file without ever leaving neither the old nor the new content: the new content goes to
// a temporary file in the target's own folder (so the rename never crosses drives), is flushed to
// disk, and is renamed over the target. Dropping an uncommitted replacement removes the temporary
// file and leaves the target as it was. What the content is, and what the user is told, is the
// caller's business.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace torva {

class SignalCleanup;

class ReplacementFile {
 public:
  // The temporary file for a replacement of target, or nothing with the reason in error: besides
  // the system's, FileError::ReadOnly for a target without write permission (also for root) and
  // FileError::HardLinked for one with other names. Temporary files that an ended process left
  // beside the target are removed on the way.
  static std::unique_ptr<ReplacementFile> Create(const std::filesystem::path& target,
                                                 std::error_code& error);
  // As Create, for one of many files a batch writes into one folder. The batch removes the
  // folder's abandoned temporary files once before its first file (RemoveAbandonedTemporariesIn)
  // and flushes the folder once after its last commit (FlushFolder), so neither is done for every
  // file. Each file's content still reaches the disk before it is renamed over the old one, so a
  // crash leaves every target whole, old or new; only the new names wait for the folder's flush.
  static std::unique_ptr<ReplacementFile> CreateInBatch(const std::filesystem::path& target,
                                                        std::error_code& error);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Buffered; a failure is kept and reported by Commit.
  void Write(const void* bytes, std::size_t size);
  // Flushes, syncs and renames over the target, then flushes the folder (unless in a batch). On
  // failure the target is untouched and the temporary file is gone.
  std::error_code Commit();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }

 private:
  ReplacementFile(std::filesystem::path target, std::filesystem::path temporary, int fd, bool inBatch);
  static std::unique_ptr<ReplacementFile> Make(const std::filesystem::path& target, bool inBatch,
                                               std::error_code& error);
  std::error_code Flush();
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_;
  bool inBatch_;  // the batch flushes the folder
  std::error_code error_;
  std::vector<unsigned char> buffer_;
  std::unique_ptr<SignalCleanup> cleanup_;  // removes the temporary file if a signal stops us
};

}  // namespace torva
