#include "files/replacement_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/file_errors.h"
#include "files/record_file.h"
#include "files/replacement_batch.h"
#include "os/background_sync.h"
#include "os/system_calls.h"
#include "os/file_attributes.h"
#include "os/signal_cleanup.h"
#include "os/temporary_files.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = 1 << 16;
// A large file goes to the disk while it is written, this much at a time, so that the sync of the
// commit waits only for its last stretch rather than for all of it.
constexpr std::uint64_t kWriteBehind = 4 << 20;

std::error_code LastError() { return {errno, std::generic_category()}; }

// A symbolic link is replaced at the file it points to, so the link survives.
fs::path RealTarget(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(target, ec)) return target;
  fs::path real = fs::weakly_canonical(target, ec);
  return ec ? target : real;
}


}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::Create(const fs::path& target, std::error_code& error) {
  return Make(target, nullptr, error);
}

std::unique_ptr<ReplacementFile> ReplacementFile::Make(const fs::path& requested, ReplacementBatch* batch,
                                                       std::error_code& error) {
  const fs::path target = RealTarget(requested);
  struct stat existing{};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    error = std::make_error_code(std::errc::is_a_directory);
    if (!S_ISDIR(existing.st_mode)) error = std::make_error_code(std::errc::invalid_argument);
    return nullptr;
  }
  // Renaming over a protected file would change what the user protected.
  if (exists) {
    if ((error = WritePermission(target, existing))) return nullptr;
  }
  // A rename would leave the other names on the old content: two files where there was one.
  if (exists && existing.st_nlink > 1) {
    error = FileError::HardLinked;
    return nullptr;
  }
  // The new file keeps the owner, group, permissions, access list and other extended attributes
  // of the one it replaces (owner and group as far as this user may give them: root always, others
  // their own groups). Owner first: a change of owner clears the set-id bits; the access list
  // last, as setting the mode would change its mask. A file whose access list or attributes the
  // new one cannot have is not replaced.
  auto keepMetadata = [&](int fd) -> std::error_code {
    if (!exists) return {};
    (void)::fchown(fd, existing.st_uid, existing.st_gid);
    (void)::fchmod(fd, existing.st_mode & 07777);
    if (os::CopyExtendedAttributes(target, fd)) return FileError::AttributesNotKept;
    return {};
  };
  std::unique_ptr<ReplacementFile> file;
  if (!batch) RemoveAbandonedTemporaries(target);
  // In a batch, an existing file is written over a spare: last run's old content of another file.
  if (batch && exists) {
    Spare spare = batch->TakeSpare(target);
    if (spare.Fd >= 0 && ::lseek(spare.Fd, 0, SEEK_SET) == 0) {
      if ((error = keepMetadata(spare.Fd))) return nullptr;
      file.reset(new ReplacementFile(target, std::exchange(spare.Path, {}), std::exchange(spare.Fd, -1),
                                     std::move(spare.Cleanup)));
      file->overSpare_ = true;
    }
  }
  for (unsigned attempt = 0; !file && attempt < 100; ++attempt) {
    fs::path temporary = TemporaryNameFor(target, attempt);
    int fd = -1;
    auto cleanup = SignalCleanup::CreateArmed(temporary, O_RDWR | O_CLOEXEC, 0666, fd);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = LastError();
      return nullptr;
    }
    file.reset(new ReplacementFile(target, std::move(temporary), fd, std::move(cleanup)));
    if ((error = keepMetadata(fd))) return nullptr;  // dropping the file removes it
  }
  if (!file) {
    error = std::make_error_code(std::errc::file_exists);
    return nullptr;
  }
  file->batch_ = batch;
  file->targetExists_ = exists;
  error.clear();
  return file;
}

ReplacementFile::ReplacementFile(fs::path target, fs::path temporary, int fd, std::unique_ptr<SignalCleanup> cleanup)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd), cleanup_(std::move(cleanup)) {
  buffer_.reserve(kBufferSize);
}

ReplacementFile::Spare::Spare() = default;

ReplacementFile::Spare::Spare(Spare&& other) noexcept
    : Path(std::exchange(other.Path, {})), Fd(std::exchange(other.Fd, -1)), Cleanup(std::move(other.Cleanup)) {}

ReplacementFile::Spare& ReplacementFile::Spare::operator=(Spare&& other) noexcept {
  if (this != &other) {
    Spare dropped(std::move(*this));
    Path = std::exchange(other.Path, {});
    Fd = std::exchange(other.Fd, -1);
    Cleanup = std::move(other.Cleanup);
  }
  return *this;
}

ReplacementFile::Spare::~Spare() {
  if (Fd >= 0) ::close(Fd);
  if (!Path.empty()) ::unlink(Path.c_str());
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (fd_ < 0) return;
  (void)FinishWriteBehind();
  (void)os::Close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  cleanup_.reset();
}

void ReplacementFile::Write(const void* bytes, std::size_t size) {
  if (error_ || fd_ < 0) return;
  const auto* p = static_cast<const unsigned char*>(bytes);
  if (buffer_.size() + size > kBufferSize) {
    if ((error_ = Flush())) return;
  }
  if (size >= kBufferSize) {
    error_ = WriteOut(p, size);
    return;
  }
  buffer_.insert(buffer_.end(), p, p + size);
}

void ReplacementFile::WriteAt(std::uint64_t position, const void* bytes, std::size_t size) {
  if (error_ || fd_ < 0) return;
  if ((error_ = Flush())) return;
  if (os::WriteAll(fd_, bytes, size, static_cast<off_t>(position)) != 0) error_ = LastError();
}

bool ReplacementFile::ReadAt(std::uint64_t position, void* bytes, std::size_t size) {
  if (error_ || fd_ < 0) return false;
  if ((error_ = Flush())) return false;
  // Behind what was written a file written over a spare still holds the spare's old bytes.
  if (position + size > written_) return false;
  return os::PreadAll(fd_, bytes, size, static_cast<off_t>(position)) == static_cast<ssize_t>(size);
}

void ReplacementFile::CopyFrom(int source, std::uint64_t position, std::uint64_t size) {
  if (error_ || fd_ < 0 || size == 0) return;
  if ((error_ = Flush())) return;
  error_ = CopyOut(source, position, size);
}

std::error_code ReplacementFile::CopyOut(int source, std::uint64_t position, std::uint64_t size) {
  auto from = static_cast<off_t>(position);
  bool inKernel = true;
  while (size > 0 && inKernel) {
    const ssize_t n = os::CopyFileRange(source, &from, fd_, static_cast<std::size_t>(size));
    if (n > 0) {
      size -= static_cast<std::uint64_t>(n);
      written_ += static_cast<std::uint64_t>(n);
      StartWriteBehind();
    } else if (n == 0) {
      return std::make_error_code(std::errc::io_error);  // the source ended before the run did
    } else if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF) {
      inKernel = false;  // a file system or kernel that cannot copy in place: copy through here
    } else {
      return LastError();
    }
  }
  constexpr std::uint64_t kPiece = 1 << 20;
  std::vector<unsigned char> piece(static_cast<std::size_t>(std::min(size, kPiece)));
  while (size > 0) {
    const ssize_t n = os::Pread(source, piece.data(), static_cast<std::size_t>(std::min(size, kPiece)), from);
    if (n < 0) return LastError();
    if (n == 0) return std::make_error_code(std::errc::io_error);
    if (const std::error_code error = WriteOut(piece.data(), static_cast<std::size_t>(n))) return error;
    from += n;
    size -= static_cast<std::uint64_t>(n);
  }
  return {};
}

std::error_code ReplacementFile::Flush() {
  const std::error_code error = WriteOut(buffer_.data(), buffer_.size());
  if (!error) buffer_.clear();
  return error;
}

std::error_code ReplacementFile::WriteOut(const unsigned char* bytes, std::size_t size) {
  if (os::WriteAll(fd_, bytes, size, std::nullopt) != 0) return LastError();
  written_ += size;
  StartWriteBehind();
  return {};
}

void ReplacementFile::StartWriteBehind() {
  if (written_ - writtenBehind_ < kWriteBehind) return;
  // Waits for nothing; a failure is told by the commit.
  if (!writeBehind_) writeBehind_ = std::make_unique<os::BackgroundSync>(fd_);
  writeBehind_->Request();
  writtenBehind_ = written_;
}

std::error_code ReplacementFile::FinishWriteBehind() {
  if (!writeBehind_) return {};
  const std::error_code error = writeBehind_->Finish();
  writeBehind_.reset();
  return error;
}

std::error_code ReplacementFile::Commit() {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  std::error_code result = error_;
  if (!result) result = Flush();
  if (const std::error_code behind = FinishWriteBehind(); !result) result = behind;
  // A spare may have held more than this content.
  if (!result && overSpare_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0) result = LastError();
  if (!result && batch_) {
    ReplacementBatch::Written written;
    written.File.Path = temporary_;
    written.File.Fd = std::exchange(fd_, -1);
    written.File.Cleanup = std::move(cleanup_);
    written.Target = target_;
    written.TargetExists = targetExists_;
    batch_->Settle(std::move(written));
    return {};
  }
  if (!result && os::Fsync(fd_) != 0) result = LastError();
  if (result) {
    Discard();
    return result;
  }
  const int fd = fd_;
  fd_ = -1;
  if (os::Close(fd) != 0) result = LastError();
  if (!result && os::Rename(temporary_.c_str(), target_.c_str()) != 0) result = LastError();
  if (result) ::unlink(temporary_.c_str());
  cleanup_.reset();
  if (result) return result;
  // The rename itself reaches the disk with its folder. The new file is in place either way, so a
  // failure here is one of its own kind.
  if (FlushFolderOf(target_)) return FileError::NotFlushed;
  return {};
}

}  // namespace torva
