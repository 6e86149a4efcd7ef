#include "files/replacement_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <utility>

#include "files/record_file.h"
#include "os/system_calls.h"
#include "os/temporary_files.h"

namespace torva {

namespace fs = std::filesystem;

ReplacementBatch::ReplacementBatch(fs::path folder) : folder_(std::move(folder)) {
  RemoveAbandonedTemporariesIn(folder_);
}

ReplacementBatch::~ReplacementBatch() = default;

std::unique_ptr<ReplacementFile> ReplacementBatch::Create(const fs::path& target, std::error_code& error) {
  return ReplacementFile::Make(target, this, error);
}

std::error_code ReplacementBatch::Finish() {
  std::vector<Written> last;
  {
    std::lock_guard lock(mutex_);
    last.swap(waiting_);
  }
  PutInPlace(std::move(last));
  std::lock_guard lock(mutex_);
  spares_.clear();
  const std::error_code flushed = FlushFolder(folder_);
  if (flushed) failures_.push_back({folder_, flushed});
  return failures_.empty() ? std::error_code{} : failures_.front().Error;
}

std::vector<ReplacementBatch::Failure> ReplacementBatch::Failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void ReplacementBatch::Settle(Written written) {
  std::vector<Written> group;
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(written));
    if (waiting_.size() < kGroup) return;
    group.swap(waiting_);
  }
  PutInPlace(std::move(group));
}

void ReplacementBatch::PutInPlace(std::vector<Written> group) {
  if (group.empty()) return;
  const auto failed = [&](Written& file, std::error_code error) {
    std::lock_guard lock(mutex_);
    failures_.push_back({file.Target, error});
  };
  // One sync for the whole group; where the file system cannot be synced whole, each file alone.
  const bool synced = os::SyncFileSystem(group.front().File.Fd) == 0;
  std::vector<Written> onDisk;
  for (Written& file : group) {
    if (!synced && os::Fsync(file.File.Fd) != 0) {
      failed(file, {errno, std::generic_category()});
      continue;  // the old target stays; dropping the file removes it
    }
    const int fd = std::exchange(file.File.Fd, -1);
    if (os::Close(fd) != 0) {
      failed(file, {errno, std::generic_category()});
      continue;
    }
    onDisk.push_back(std::move(file));
  }
  for (Written& file : onDisk) {
    // The new file and the old one swap names, so the old content stays behind as the next spare;
    // where the system cannot swap, the rename is the same for the target.
    const bool swapped = file.TargetExists && ::renameat2(AT_FDCWD, file.File.Path.c_str(), AT_FDCWD,
                                                          file.Target.c_str(), RENAME_EXCHANGE) == 0;
    if (!swapped && os::Rename(file.File.Path.c_str(), file.Target.c_str()) != 0) {
      failed(file, {errno, std::generic_category()});
      continue;
    }
    if (!swapped) {
      file.File.Path.clear();  // it is the target now
      continue;
    }
    KeepSpare(std::move(file.File));
  }
}

ReplacementFile::Spare ReplacementBatch::TakeSpare(const fs::path& target) {
  std::lock_guard lock(mutex_);
  for (auto spare = spares_.begin(); spare != spares_.end(); ++spare) {
    // The spare must sit beside the target, or the swap would cross folders.
    if (spare->Path.parent_path() != target.parent_path()) continue;
    ReplacementFile::Spare taken = std::move(*spare);
    spares_.erase(spare);
    return taken;
  }
  return {};
}

void ReplacementBatch::KeepSpare(ReplacementFile::Spare spare) {
  spare.Fd = ::open(spare.Path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  struct stat st{};
  bool keep = spare.Fd >= 0 && ::fstat(spare.Fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
  // Extended attributes (access lists, labels) belong to the old file; a fresh file is made without.
  keep = keep && ::flistxattr(spare.Fd, nullptr, 0) == 0;
  // A write lease is granted only while no other descriptor has the file open: whoever still reads
  // the old content keeps it, and the spare is dropped (the old file goes when its reader closes it).
  keep = keep && ::fcntl(spare.Fd, F_SETLEASE, F_WRLCK) == 0 && ::fcntl(spare.Fd, F_SETLEASE, F_UNLCK) == 0;
  if (!keep) return;  // dropping the spare removes it
  std::lock_guard lock(mutex_);
  spares_.push_back(std::move(spare));
}

}  // namespace torva
