#pragma once
// Many replacements into one folder, as a batch of record sheets writes them (from several threads
// at once). The folder is cleared of abandoned temporary files once when the batch starts and
// flushed once when it ends, not for every file. The written files are put on the disk a group at
// a time, with one sync of the file system for the group, and only then take their targets'
// places: a crash leaves every target whole, old or new, without a sync per file. And a file that
// replaces an existing one is swapped with it, so that the old content stays behind under the
// hidden temporary name as a spare that the batch's next replacement of an existing file writes
// over: overwriting last run's files then neither frees their disk blocks nor takes new ones for
// every file (freeing is a synchronous trim on disks mounted with discard). A spare is taken only
// when nothing else holds the old file open, so a viewer that shows last run's file keeps it whole.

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

  // As ReplacementFile::Create, for a file of the folder. Its Commit hands the written file to the
  // batch, which puts it in its target's place once the file is on the disk: with the next group
  // of files, or in Finish.
  std::unique_ptr<ReplacementFile> Create(const std::filesystem::path& target, std::error_code& error);
  // Puts every committed file on the disk and in its place, removes the spares and flushes the
  // folder, so that every replacement is there after a crash. The first failure is returned;
  // Failures names each target that kept its old content (or none) and why.
  std::error_code Finish();
  struct Failure {
    std::filesystem::path Target;
    std::error_code Error;
  };
  std::vector<Failure> Failures() const;

  // How many committed files wait for one sync together.
  static constexpr std::size_t kGroup = 32;

 private:
  friend class ReplacementFile;
  // A committed file, written and closed to writing, waiting to reach the disk and its target. Its
  // temporary file is held as a spare is, so a file never put in place is removed when dropped.
  struct Written {
    ReplacementFile::Spare File;
    std::filesystem::path Target;
    bool TargetExists = false;
  };
  // Takes a committed file; a full group is synced and put in place at once.
  void Settle(Written written);
  // Syncs the files once, then renames each over its target (or swaps it with an existing one).
  void PutInPlace(std::vector<Written> group);
  // A spare in the folder of target, if there is one.
  ReplacementFile::Spare TakeSpare(const std::filesystem::path& target);
  // Keeps the old content now under spare's name, or removes it when it must not be written over.
  void KeepSpare(ReplacementFile::Spare spare);

  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::vector<ReplacementFile::Spare> spares_;
  std::vector<Written> waiting_;
  std::vector<Failure> failures_;
};

}  // namespace torva
