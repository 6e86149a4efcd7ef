#include "files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_errors.h"
#include "files/record_file.h"
#include "files/system_calls.h"
#include "files/temporary_files.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = 1 << 16;

std::error_code LastError() { return {errno, std::generic_category()}; }

// A symbolic link is replaced at the file it points to, so the link survives.
fs::path RealTarget(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(target, ec)) return target;
  fs::path real = fs::weakly_canonical(target, ec);
  return ec ? target : real;
}

// Root may write any file; a file without a write bit is still one its owner protected.
bool Writable(const fs::path& target, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(target.c_str(), W_OK) == 0;
}

}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::Create(const fs::path& target, std::error_code& error) {
  return Make(target, false, error);
}

std::unique_ptr<ReplacementFile> ReplacementFile::CreateInBatch(const fs::path& target, std::error_code& error) {
  return Make(target, true, error);
}

std::unique_ptr<ReplacementFile> ReplacementFile::Make(const fs::path& requested, bool inBatch,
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
  if (exists && !Writable(target, existing)) {
    error = FileError::ReadOnly;
    return nullptr;
  }
  // A rename would leave the other names on the old content: two files where there was one.
  if (exists && existing.st_nlink > 1) {
    error = FileError::HardLinked;
    return nullptr;
  }
  if (!inBatch) RemoveAbandonedTemporaries(target);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    fs::path temporary = TemporaryNameFor(target, attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = LastError();
      return nullptr;
    }
    // The new file keeps the owner, group and permissions of the one it replaces (as far as this
    // user may give them: root always, others their own groups). Owner first: a change of owner
    // clears the set-id bits.
    if (exists) {
      (void)::fchown(fd, existing.st_uid, existing.st_gid);
      (void)::fchmod(fd, existing.st_mode & 07777);
    }
    error.clear();
    return std::unique_ptr<ReplacementFile>(new ReplacementFile(target, std::move(temporary), fd, inBatch));
  }
  error = std::make_error_code(std::errc::file_exists);
  return nullptr;
}

ReplacementFile::ReplacementFile(fs::path target, fs::path temporary, int fd, bool inBatch)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd), inBatch_(inBatch),
      cleanup_(std::make_unique<SignalCleanup>(temporary_)) {
  buffer_.reserve(kBufferSize);
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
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
    while (size > 0) {
      const ssize_t n = Sys().Write(fd_, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error_ = n < 0 ? LastError() : std::make_error_code(std::errc::io_error);
        return;
      }
      p += n;
      size -= static_cast<std::size_t>(n);
    }
    return;
  }
  buffer_.insert(buffer_.end(), p, p + size);
}

std::error_code ReplacementFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = Sys().Write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LastError();
    if (n == 0) return std::make_error_code(std::errc::io_error);
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return {};
}

std::error_code ReplacementFile::Commit() {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  std::error_code result = error_;
  if (!result) result = Flush();
  if (!result && Sys().Fsync(fd_) != 0) result = LastError();
  if (result) {
    Discard();
    return result;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) result = LastError();
  if (!result && ::rename(temporary_.c_str(), target_.c_str()) != 0) result = LastError();
  if (result) ::unlink(temporary_.c_str());
  cleanup_.reset();
  if (result) return result;
  // The rename itself reaches the disk with its folder.
  if (!inBatch_) (void)FlushFolderOf(target_);
  return {};
}

}  // namespace torva
