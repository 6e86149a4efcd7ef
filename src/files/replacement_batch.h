#pragma once
// Many replacements into one folder, as a batch of record sheets writes them (from several threads
// at once). The folder is cleared of abandoned temporary files once when the batch starts and
// flushed once when it ends, not for every file. And a file that replaces an existing one is
// swapped with it, so that the old content stays behind under the hidden temporary name as a spare
// that the batch's next replacement of an existing file writes over: overwriting last run's files
// then neither frees their disk blocks nor takes new ones for every file (freeing is a synchronous
// trim on disks mounted with discard). A spare is taken only when nothing else holds the old file
// open, so a viewer that shows last run's file keeps it whole.

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "files/replacement_file.h"

namespace torva {

class ReplacementBatch {
 public:
  // Removes the abandoned temporary files of folder.
  explicit ReplacementBatch(std::filesystem::path folder);
  // Removes the spares that are left.
  ~ReplacementBatch();
  ReplacementBatch(const ReplacementBatch&) = delete;
  ReplacementBatch& operator=(const ReplacementBatch&) = delete;

  // As ReplacementFile::Create, for a file of the folder. Each file's content reaches the disk
  // before it takes the target's place, so a crash leaves every target whole, old or new; only
  // the new names wait for Finish.
  std::unique_ptr<ReplacementFile> Create(const std::filesystem::path& target, std::error_code& error);
  // Removes the spares and flushes the folder, so that every replacement committed so far is
  // there after a crash.
  std::error_code Finish();

 private:
  friend class ReplacementFile;
  // A spare in the folder of target, if there is one.
  ReplacementFile::Spare TakeSpare(const std::filesystem::path& target);
  // Keeps the old content now under spare's name, or removes it when it must not be written over.
  void KeepSpare(ReplacementFile::Spare spare);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::vector<ReplacementFile::Spare> spares_;
};

}  // namespace torva
