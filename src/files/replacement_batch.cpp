#include "files/replacement_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "files/record_file.h"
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
  {
    std::lock_guard lock(mutex_);
    spares_.clear();
  }
  return FlushFolder(folder_);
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
